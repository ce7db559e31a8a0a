#pragma once

#include <QString>

namespace yorbi::platform {

// The system clipboard's text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    // The desktop's clipboard, unless a test installed another.
    static Clipboard &instance();
    // Installs `clipboard` for the rest of the process (nullptr: the desktop's again).
    static void setInstanceForTesting(Clipboard *clipboard);

    // The text on the clipboard; empty when it holds none.
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    bool hasText() const { return !text().isEmpty(); }
};

// A clipboard in memory: the test double.
class MemoryClipboard final : public Clipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

} // namespace yorbi::platform
