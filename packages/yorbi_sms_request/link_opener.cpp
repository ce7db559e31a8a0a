/*
 * Opens a link through a process-wide replacement function when one is set, and otherwise through
 * QDesktopServices; setting an empty function brings back the desktop path.
 */
#include "yorbi_sms_request/link_opener.h"

#include <QDesktopServices>

namespace yorbi {

namespace {
LinkOpener::Open &replacement()
{
    static LinkOpener::Open open;
    return open;
}
} // namespace

QCoro::Task<bool> LinkOpener::open(QUrl link)
{
    if (replacement())
        co_return co_await replacement()(std::move(link));
    co_return QDesktopServices::openUrl(link);
}

void LinkOpener::setForTesting(Open open)
{
    replacement() = std::move(open);
}

} // namespace yorbi
