/*
 * Keeps the automatic backup's switch and last backup time in memory and in the preferences store,
 * notifying listeners whenever they change. maybeRun refuses to start while the switch is off,
 * while signed out or while a run is under way. check then applies the 24-hour gate stored under
 * checkedKey, reads the device contacts afresh and uploads only when their fingerprint differs
 * from the one made stored.
 */
#include "yorbi_contact_stores/services/contacts_auto_backup.h"

#include "core/debug_log.h"
#include "platform/clock.h"
#include "platform/preferences_store.h"
#include "yorbi_account/services/yorbi_account.h"
#include "yorbi_contact_stores/services/contact_stores.h"

#include <QStringList>

namespace yorbi {

namespace {
const QString area = QStringLiteral("auto backup");
}

ContactsAutoBackup &ContactsAutoBackup::instance()
{
    static ContactsAutoBackup autoBackup;
    return autoBackup;
}

QCoro::Task<> ContactsAutoBackup::load()
{
    try {
        const platform::PreferencesStore &store = platform::PreferencesStore::instance();
        // Both reads happen before any field changes, so a throwing read leaves the previous state
        // and sends no notification.
        const bool on = store.boolOr(onKey, false);
        const std::optional<qint64> lastMs = store.getInt(lastKey);
        m_on = on;
        m_last = lastMs ? std::optional(QDateTime::fromMSecsSinceEpoch(*lastMs)) : std::nullopt;
        notifyListeners();
    } catch (const std::exception &error) {
        logFailure(area, error);
    }
    co_return;
}

QCoro::Task<> ContactsAutoBackup::setOn(bool on)
{
    m_on = on;
    notifyListeners();
    (void)platform::PreferencesStore::instance().setBool(onKey, on);
    co_return;
}

QCoro::Task<bool> ContactsAutoBackup::maybeRun(ContactStores &stores)
{
    // m_running stops a second run from starting while one is awaiting; the catch below lets it be
    // reset after a failing check.
    if (!m_on || m_running || !YorbiAccount::instance().signedIn())
        co_return false;
    m_running = true;
    bool backedUp = false;
    try {
        backedUp = co_await check(stores);
    } catch (const std::exception &error) {
        logFailure(area, error);
    }
    m_running = false;
    co_return bool(backedUp);
}

QCoro::Task<bool> ContactsAutoBackup::check(ContactStores &stores)
{
    platform::PreferencesStore &prefs = platform::PreferencesStore::instance();
    const qint64 dayMs = std::chrono::milliseconds(checkEvery).count();
    // A stored time in the future counts as a check just made.
    if (const std::optional<qint64> checked = prefs.getInt(checkedKey);
        checked && platform::Clock::instance().nowMs() - *checked < dayMs)
        co_return false;

    QList<ContactEntry> entries = co_await stores.phone(true);
    // Nothing read is no check: the next return to the front tries again.
    if (entries.isEmpty())
        co_return false;
    (void)prefs.setInt(checkedKey, platform::Clock::instance().nowMs());
    // The checked time is stored before the fingerprint comparison, so an unchanged set of
    // contacts still waits a full day before it is read again.
    if (prefs.getString(printKey) == fingerprint(entries))
        co_return false;

    // Time and fingerprint are recorded only after the upload succeeds; after a failure the old
    // fingerprint stays, and the next check past the gate tries again.
    co_await stores.backUp(entries, true);
    co_await made(std::move(entries));
    co_return true;
}

QCoro::Task<> ContactsAutoBackup::made(QList<ContactEntry> entries)
{
    const QDateTime now = platform::Clock::instance().now();
    m_last = now.toLocalTime();
    notifyListeners();
    platform::PreferencesStore &prefs = platform::PreferencesStore::instance();
    (void)prefs.setInt(lastKey, now.toMSecsSinceEpoch());
    (void)prefs.setString(printKey, fingerprint(entries));
    co_return;
}

QString ContactsAutoBackup::fingerprint(const QList<ContactEntry> &entries)
{
    QStringList lines;
    lines.reserve(entries.size());
    for (const ContactEntry &entry : entries)
        lines.append(entry.name + u'|' + entry.numbers.join(u','));
    std::sort(lines.begin(), lines.end());
    // This is the 32-bit FNV-1a step the header names: each UTF-8 byte of the sorted lines, joined
    // by newlines, is XORed in and then multiplied by the prime.
    quint32 hash = 2166136261u;
    for (const char byte : lines.join(u'\n').toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return QString::number(lines.size()) + u':' + QString::number(hash, 16);
}

} // namespace yorbi
