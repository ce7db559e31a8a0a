#pragma once

#include "yorbi_ui/yorbi_glyph.h"

#include "core/shared_result.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <optional>

namespace yorbi {

class YorbiPanel;

// The remembered open or closed state of every fold, by fold key, for the whole process;
// stored under "yorbi.fold." + key.
class YorbiFolds
{
public:
    static inline const QString prefix = QStringLiteral("yorbi.fold.");

    // The one load of the stored states; the first call starts it.
    static SharedResult<void> load();
    static bool isLoaded();
    static bool isOpen(const QString &foldKey, bool fallback);
    // Takes the state at once, then stores it; a failed write keeps it for this run.
    static QCoro::Task<> set(const QString &foldKey, bool open);
};

// A section the user folds shut or open, remembered by its fold key.
class YorbiFoldCard : public QWidget
{
    Q_OBJECT
public:
    YorbiFoldCard(const QString &foldKey, const YorbiGlyph &icon, const QString &title, QWidget *child,
                  QWidget *parent = nullptr);

    void setSummary(const QString &summary);
    void setAttention(bool attention);
    // When given, decides the open state in place of the remembered one.
    void setForcedOpen(std::optional<bool> forcedOpen);

    bool isOpen() const { return m_open; }
    YorbiPanel *panel() const { return m_panel; }

private:
    static QCoro::Task<> followLoad(QPointer<YorbiFoldCard> card);
    void toggle();
    void showState(bool open);

    QString m_foldKey;
    std::optional<bool> m_forcedOpen;
    bool m_open;
    YorbiPanel *m_panel;
};

} // namespace yorbi
