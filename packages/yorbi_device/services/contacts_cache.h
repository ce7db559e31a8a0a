#pragma once

#include "core/counter_notifier.h"
#include "core/message_error.h"
#include "core/shared_result.h"
#include "yorbi_device/models/contact_entry.h"
#include "yorbi_device/services/contacts_repository.h"
#include "yorbi_device/services/key_places.h"
#include "yorbi_device/services/search_terms.h"
#include "yorbi_device/services/use_counts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace yorbi {

// The failure of a contacts load; the message is the sentence the user sees.
class ContactsUnavailable : public MessageError
{
public:
    ContactsUnavailable(QString message, bool retryable)
        : MessageError(std::move(message)), m_retryable(retryable) {}

    // True when the user can do something about it (pick a file); false when trying again
    // would read the same contacts.
    bool retryable() const { return m_retryable; }

private:
    bool m_retryable;
};

// Fast lookups over entries in display order. Immutable once built.
class ContactsIndex
{
public:
    explicit ContactsIndex(QList<ContactEntry> entries);

    const QList<ContactEntry> &entries() const { return m_entries; }
    // The first entry in display order with this normalised number, or nullptr.
    const ContactEntry *byNumber(const QString &number) const;
    // The last entry in display order with this id, or nullptr.
    const ContactEntry *byId(const QString &id) const;
    // The entry for a number in any form: by its normalised form, else by its last ten digits.
    const ContactEntry *find(QStringView raw) const;
    // The positions in entries() of the entries that `terms` match by name and numbers, as
    // terms.matches({entry.name}, entry.numbers) answers, found in texts laid out for searching.
    QList<qsizetype> matching(const SearchTerms &terms) const;

private:
    // Every entry's lower-case name, its lower-case numbers and its numbers' digits, in three texts
    // with a line feed after each piece; no search term holds a line feed, so no match runs across
    // pieces.
    struct SearchPieces
    {
        QString text;
        std::vector<quint32> starts; // where each entry's pieces begin, and the end

        QStringView of(qsizetype entry) const { return QStringView(text).sliced(starts[entry], starts[entry + 1] - starts[entry]); }
    };
    // The digits as single bytes: half the memory to read on each search.
    struct DigitPieces
    {
        QByteArray text;
        std::vector<quint32> starts;

        QByteArrayView of(qsizetype entry) const { return QByteArrayView(text).sliced(starts[entry], starts[entry + 1] - starts[entry]); }
    };
    struct SearchText
    {
        SearchPieces names;
        SearchPieces numbers;
        DigitPieces digits;
    };
    const SearchText &searchText() const;
    void markHits(const SearchTerms::Term &term, std::vector<bool> &hit) const;
    const QHash<QString, qsizetype> &byLast10() const;
    const ContactEntry *entryAt(const QHash<QString, qsizetype> &map, const QString &key) const;
    const KeyPlaces::Place *placeOfNumber(QStringView number) const;

    QList<ContactEntry> m_entries;
    KeyPlaces m_byNumber; // the entry and the number's place in its list
    KeyPlaces m_byId;
    mutable std::optional<QHash<QString, qsizetype>> m_byLast10; // built on first use
    mutable std::optional<SearchText> m_searchText;              // built on the first search
};

// The application's one in-memory set of contacts: loaded once from its repository, kept until
// cleared, a pending load shared by every caller.
class ContactsCache
{
public:
    using Index = std::shared_ptr<const ContactsIndex>;
    // Fills the repository (useServerContacts or pickFile); false when there is nothing to read.
    using PickContacts = std::function<QCoro::Task<bool>(VCardContactsRepository &repository)>;

    // The application's cache; set by the entry point.
    static inline ContactsCache *current = nullptr;
    // The calling code every normaliser of the system uses.
    static inline const QString callingCode = QStringLiteral("1");
    // Reads the source in place of the vCard file dialog when set.
    static inline PickContacts pickContacts;

    ContactsCache();
    ContactsCache(const ContactsCache &) = delete;
    ContactsCache &operator=(const ContactsCache &) = delete;

    VCardContactsRepository &repository() { return m_repository; }

    // The entries in display order, loading them first when needed.
    QCoro::Task<QList<ContactEntry>> contacts();
    QCoro::Task<Index> load();
    // Forgets the contacts so that the next load reads the source again. Tells no listener and
    // does not stop a load under way.
    void clear();
    // Drops the contacts with this id. Tells no listener.
    void forget(const QString &id);
    // Reads one contact again from the repository; its entry when it was indexed.
    QCoro::Task<std::optional<ContactEntry>> refresh(QString id);
    // refresh, then addedVersion goes up.
    QCoro::Task<std::optional<ContactEntry>> added(QString id);

    // The index of the last successful build, or null.
    Index index() const { return m_index; }
    // What the source gave at the last read while no index was built from it: absent until the
    // first read, after clear, and once the index is built.
    const std::optional<QList<RawContact>> &raw() const { return m_raw; }

    const UseCounts &frequency() const { return m_frequency; }
    void setFrequency(const UseCounts &counts);

    CounterNotifier &frequencyVersion() { return m_frequencyVersion; }
    CounterNotifier &addedVersion() { return m_addedVersion; }
    // Raised each time a load builds a new index.
    CounterNotifier &indexVersion() { return m_indexVersion; }

private:
    using PendingIndex = SharedResult<Index>;

    PendingIndex startBuild();
    QCoro::Task<Index> build(std::shared_ptr<PendingIndex> self);
    QCoro::Task<Index> buildIndex(std::shared_ptr<PendingIndex> self);
    QCoro::Task<QList<RawContact>> readSource();
    bool isLatest(const PendingIndex &build) const;

    VCardContactsRepository m_repository;
    std::optional<QList<RawContact>> m_raw;
    Index m_index;
    std::optional<QString> m_builtFor;
    PendingIndex m_loading;
    UseCounts m_frequency;
    CounterNotifier m_frequencyVersion;
    CounterNotifier m_addedVersion;
    CounterNotifier m_indexVersion;
};

} // namespace yorbi
