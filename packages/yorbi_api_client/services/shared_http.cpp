#include "yorbi_api_client/services/shared_http.h"

#include "yorbi_api_client/services/shared_http_io.h"

namespace yorbi {

LaneClient &SharedHttp::client()
{
    // Never destroyed: requests and timers may still be running while the process ends.
    static auto *client = new LaneClient;
    return *client;
}

void SharedHttp::reset()
{
    client().reset();
}

} // namespace yorbi
