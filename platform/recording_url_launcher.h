#pragma once

#include "platform/url_launcher.h"

#include <QList>
#include <QSet>

namespace yorbi::platform {

// The test double: programs exist for the schemes it is given; it records what it opened.
class RecordingUrlLauncher final : public UrlLauncher
{
public:
    RecordingUrlLauncher() { setInstanceForTesting(this); }
    ~RecordingUrlLauncher() override { setInstanceForTesting(nullptr); }

    QSet<QString> handledSchemes{QStringLiteral("https"), QStringLiteral("tel"), QStringLiteral("sms"),
                                 QStringLiteral("mailto")};
    bool failToStart = false;
    QList<QUrl> opened;

    QCoro::Task<bool> canOpen(QUrl url) override { co_return handledSchemes.contains(url.scheme().toLower()); }
    QCoro::Task<bool> open(QUrl url) override
    {
        if (!handledSchemes.contains(url.scheme().toLower()) || failToStart)
            co_return false;
        opened.append(url);
        co_return true;
    }
};

} // namespace yorbi::platform
