/*
 * Gives the process one clipboard: the desktop's through Qt, unless a test installed another for
 * the rest of the process.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace yorbi::platform {

namespace {

class DesktopClipboard final : public Clipboard
{
public:
    QString text() const override
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // With no Qt clipboard, the text is empty and setText does nothing.
        return clipboard ? clipboard->text() : QString();
    }
    void setText(const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
};

Clipboard *installed = nullptr;

} // namespace

Clipboard &Clipboard::instance()
{
    static DesktopClipboard desktop;
    return installed ? *installed : desktop;
}

void Clipboard::setInstanceForTesting(Clipboard *clipboard)
{
    installed = clipboard;
}

} // namespace yorbi::platform
