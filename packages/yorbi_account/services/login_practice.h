#pragma once

#include "yorbi_account/services/bool_notifier.h"

namespace yorbi {

// The reminder to practise logging in. So far only its flag: set by a right practice log-in.
class LoginPractice
{
public:
    LoginPractice() = delete;

    static BoolNotifier &passed()
    {
        static BoolNotifier flag;
        return flag;
    }
};

} // namespace yorbi
