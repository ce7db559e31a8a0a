#pragma once

#include "platform/url_launcher.h"

#include <stdexcept>

namespace yorbi::test {

// A desktop whose link opening breaks with `reason`; installed while it lives.
class BrokenUrlLauncher final : public platform::UrlLauncher
{
public:
    explicit BrokenUrlLauncher(const char *reason) : m_reason(reason) { setInstanceForTesting(this); }
    ~BrokenUrlLauncher() override { setInstanceForTesting(nullptr); }

    QCoro::Task<bool> canOpen(QUrl) override { co_return true; }
    QCoro::Task<bool> open(QUrl) override
    {
        throw std::runtime_error(m_reason);
        co_return false;
    }

private:
    const char *m_reason;
};

} // namespace yorbi::test
