#pragma once

#include <QUrl>
#include <qcoro/qcorotask.h>

#include <functional>

namespace yorbi {

// Hands a link to the desktop's program for its scheme.
class LinkOpener
{
public:
    using Open = std::function<QCoro::Task<bool>(QUrl link)>;

    LinkOpener() = delete;

    // Whether a program took the link.
    static QCoro::Task<bool> open(QUrl link);
    // Replaces the desktop for tests; an empty function restores it.
    static void setForTesting(Open open);
};

} // namespace yorbi
