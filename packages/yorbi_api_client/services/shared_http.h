#pragma once

namespace yorbi {

class LaneClient;

// The one LaneClient of the process, created on first use and kept until the process ends.
class SharedHttp
{
public:
    static LaneClient &client();
    static void reset();
};

} // namespace yorbi
