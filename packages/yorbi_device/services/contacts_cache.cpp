#include "yorbi_device/services/contacts_cache.h"

#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/plain_text.h"
#include "yorbi_device/services/search_terms.h"
#include "yorbi_device/services/text_search.h"
#include "yorbi_device/services/vcard_parser.h"

#include <algorithm>
#include <functional>

namespace yorbi {

namespace {

const PhoneNormalizer &normalizer()
{
    static const PhoneNormalizer shared(ContactsCache::callingCode);
    return shared;
}

QString pickMessage()
{
    return QStringLiteral("Pick a contacts file to compare. Export one as vCard (.vcf) from your phone, Outlook, or Google Contacts.");
}

QString noNumbersMessage(const VCardContactsRepository &repository)
{
    return repository.holdsServerContacts() ? QStringLiteral("Your contacts backup has no contacts with phone numbers.")
                                            : QStringLiteral("No contacts with phone numbers were found in that file.");
}

QList<ContactEntry> withoutId(const QList<ContactEntry> &entries, const QString &id)
{
    QList<ContactEntry> kept;
    kept.reserve(entries.size());
    for (const ContactEntry &entry : entries) {
        if (entry.id != id)
            kept.append(entry);
    }
    return kept;
}

qsizetype numberCountOf(const QList<ContactEntry> &entries)
{
    qsizetype count = 0;
    for (const ContactEntry &entry : entries)
        count += entry.numbers.size();
    return count;
}

} // namespace

// The entries are visited in the order their strings sit in memory, the order they were made
// in: reading the keys then walks memory forwards instead of jumping all over it.
ContactsIndex::ContactsIndex(QList<ContactEntry> entries)
    : m_entries(std::move(entries)), m_byNumber(numberCountOf(m_entries)), m_byId(m_entries.size())
{
    struct Visit
    {
        const QString *numbers;
        QStringView id;
        quint32 entry;
        quint32 count;
    };
    const QList<ContactEntry> &kept = m_entries;
    std::vector<Visit> visits;
    visits.reserve(std::size_t(kept.size()));
    for (qsizetype at = 0; at < kept.size(); ++at)
        visits.push_back(Visit{kept[at].numbers.constData(), kept[at].id, quint32(at), quint32(kept[at].numbers.size())});
    std::sort(visits.begin(), visits.end(), [](const Visit &a, const Visit &b) { return std::less<>()(a.numbers, b.numbers); });

    const auto numberAt = [&kept](KeyPlaces::Place place) { return QStringView(kept[place.entry].numbers[place.item]); };
    const auto idAt = [&kept](KeyPlaces::Place place) { return QStringView(kept[place.entry].id); };
    for (const Visit &visit : visits) {
        for (quint32 number = 0; number < visit.count; ++number) {
            const auto [place, added] = m_byNumber.insert(visit.numbers[number], {visit.entry, number}, numberAt);
            if (!added && place->entry > visit.entry) // the first entry in display order keeps a shared number
                *place = {visit.entry, number};
        }
        const auto [place, added] = m_byId.insert(visit.id, {visit.entry, 0}, idAt);
        if (!added && place->entry < visit.entry) // the last keeps a shared id
            place->entry = visit.entry;
    }
}

const ContactEntry *ContactsIndex::entryAt(const QHash<QString, qsizetype> &map, const QString &key) const
{
    const auto found = map.constFind(key);
    return found == map.constEnd() ? nullptr : &m_entries[*found];
}

const KeyPlaces::Place *ContactsIndex::placeOfNumber(QStringView number) const
{
    return m_byNumber.find(number, [this](KeyPlaces::Place place) { return QStringView(m_entries[place.entry].numbers[place.item]); });
}

const ContactEntry *ContactsIndex::byNumber(const QString &number) const
{
    const KeyPlaces::Place *place = placeOfNumber(number);
    return place ? &m_entries[place->entry] : nullptr;
}

const ContactEntry *ContactsIndex::byId(const QString &id) const
{
    const KeyPlaces::Place *place = m_byId.find(id, [this](KeyPlaces::Place at) { return QStringView(m_entries[at.entry].id); });
    return place ? &m_entries[place->entry] : nullptr;
}

const QHash<QString, qsizetype> &ContactsIndex::byLast10() const
{
    if (!m_byLast10) {
        // Each key goes to the entry of the number first indexed with it: backwards again, over
        // the numbers each entry owns.
        QHash<QString, qsizetype> byLast10;
        byLast10.reserve(m_byNumber.size());
        for (qsizetype at = m_entries.size() - 1; at >= 0; --at) {
            const QStringList &numbers = m_entries[at].numbers;
            for (qsizetype number = numbers.size() - 1; number >= 0; --number) {
                if (placeOfNumber(numbers[number])->entry == quint32(at))
                    byLast10.insert(PhoneNormalizer::lastDigits(numbers[number]), at);
            }
        }
        m_byLast10 = std::move(byLast10);
    }
    return *m_byLast10;
}

const ContactEntry *ContactsIndex::find(QStringView raw) const
{
    if (trimmedView(raw).isEmpty())
        return nullptr;
    const std::optional<QString> normalized = normalizer().normalize(raw);
    if (!normalized)
        return nullptr;
    if (const ContactEntry *entry = byNumber(*normalized))
        return entry;
    const QString last = PhoneNormalizer::lastDigits(raw);
    return last.size() >= 7 ? entryAt(byLast10(), last) : nullptr;
}

const ContactsIndex::SearchText &ContactsIndex::searchText() const
{
    if (!m_searchText) {
        SearchText text;
        text.names.starts.reserve(m_entries.size() + 1);
        text.numbers.starts.reserve(m_entries.size() + 1);
        text.digits.starts.reserve(m_entries.size() + 1);
        const auto add = [](SearchPieces &pieces, const QString &piece) {
            if (!piece.isEmpty())
                pieces.text.append(piece).append(u'\n');
        };
        for (const ContactEntry &entry : m_entries) {
            text.names.starts.push_back(quint32(text.names.text.size()));
            text.numbers.starts.push_back(quint32(text.numbers.text.size()));
            text.digits.starts.push_back(quint32(text.digits.text.size()));
            add(text.names, entry.name.toLower());
            for (const QString &number : entry.numbers) {
                add(text.numbers, number.toLower());
                const QString digits = PhoneNormalizer::digitsOnly(number);
                if (!digits.isEmpty())
                    text.digits.text.append(digits.toLatin1()).append('\n');
            }
        }
        text.names.starts.push_back(quint32(text.names.text.size()));
        text.numbers.starts.push_back(quint32(text.numbers.text.size()));
        text.digits.starts.push_back(quint32(text.digits.text.size()));
        text.names.text.squeeze();
        text.numbers.text.squeeze();
        text.digits.text.squeeze();
        m_searchText = std::move(text);
    }
    return *m_searchText;
}

namespace {

// Marks each entry whose pieces hold `needle`.
template<typename Text, qsizetype (*Search)(Text, Text, qsizetype)>
void markHolders(Text text, const std::vector<quint32> &starts, Text needle, std::vector<bool> &marks)
{
    qsizetype entry = 0;
    qsizetype from = 0;
    while ((from = Search(text, needle, from)) >= 0) {
        while (starts[entry + 1] <= quint32(from))
            ++entry;
        marks[entry] = true;
        from = starts[entry + 1]; // one hit an entry is enough
    }
}

} // namespace

// Marks each entry that `term` hits through its name, or through a number: by the term's digits
// when it is number-like (a number holding the term holds its digits too), else by the term itself.
void ContactsIndex::markHits(const SearchTerms::Term &term, std::vector<bool> &hit) const
{
    const SearchText &text = searchText();
    markHolders<QStringView, findText>(text.names.text, text.names.starts, term.text, hit);
    if (term.digits.isEmpty())
        markHolders<QStringView, findText>(text.numbers.text, text.numbers.starts, term.text, hit);
    else
        markHolders<QByteArrayView, findBytes>(text.digits.text, text.digits.starts, term.digits.toLatin1(), hit);
}

QList<qsizetype> ContactsIndex::matching(const SearchTerms &terms) const
{
    QList<qsizetype> matched;
    const std::vector<SearchTerms::Term> &parts = terms.prepared();
    if (parts.empty()) {
        matched.reserve(m_entries.size());
        for (qsizetype at = 0; at < m_entries.size(); ++at)
            matched.append(at);
        return matched;
    }
    const SearchText &text = searchText();

    // The first term goes through the whole texts; the others too while many entries are left
    // (a scan of the texts is quicker than a search per entry), else only through those left.
    std::vector<bool> hit(m_entries.size(), false);
    markHits(parts.front(), hit);
    for (qsizetype at = 0; at < m_entries.size(); ++at) {
        if (hit[at])
            matched.append(at);
    }
    for (std::size_t term = 1; term < parts.size(); ++term) {
        const SearchTerms::Term &part = parts[term];
        if (matched.size() * 2 > m_entries.size()) {
            std::fill(hit.begin(), hit.end(), false);
            markHits(part, hit);
            matched.removeIf([&hit](qsizetype entry) { return !hit[entry]; });
            continue;
        }
        const QByteArray digits = part.digits.toLatin1();
        matched.removeIf([&](qsizetype entry) {
            if (findText(text.names.of(entry), part.text, 0) >= 0)
                return false;
            if (digits.isEmpty())
                return findText(text.numbers.of(entry), part.text, 0) < 0;
            return findBytes(text.digits.of(entry), digits, 0) < 0;
        });
    }
    return matched;
}

ContactsCache::ContactsCache()
    : m_repository(VCardParser::shared())
{
}

QCoro::Task<QList<ContactEntry>> ContactsCache::contacts()
{
    const Index loaded = co_await load();
    co_return loaded->entries();
}

QCoro::Task<ContactsCache::Index> ContactsCache::load()
{
    if (m_index && m_builtFor == callingCode)
        co_return Index(m_index); // a copy: returning the member itself would move it out
    const PendingIndex pending = m_loading.isValid() && m_builtFor == callingCode ? m_loading : startBuild();
    co_return co_await pending;
}

ContactsCache::PendingIndex ContactsCache::startBuild()
{
    m_builtFor = callingCode;
    auto self = std::make_shared<PendingIndex>();
    *self = PendingIndex::fromTask(build(self));
    // A build that ended at once has stored what it may; any older one still running is now outdated.
    m_loading = self->isDone() ? PendingIndex() : *self;
    return *self;
}

// While a build runs, `self` is its own pending result; it is still unset while the build runs
// without pausing, and such a build is the newest.
bool ContactsCache::isLatest(const PendingIndex &self) const
{
    return !self.isValid() || m_loading.sameAs(self);
}

QCoro::Task<ContactsCache::Index> ContactsCache::build(std::shared_ptr<PendingIndex> self)
{
    std::exception_ptr failure;
    Index built;
    try {
        built = co_await buildIndex(self);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load started after clear keeps its own pending state.
    if (self->isValid() && m_loading.sameAs(*self))
        m_loading = PendingIndex();
    if (failure)
        std::rethrow_exception(failure);
    co_return built;
}

// Only the newest build stores what it read and built; an outdated one answers its own callers.
QCoro::Task<ContactsCache::Index> ContactsCache::buildIndex(std::shared_ptr<PendingIndex> self)
{
    QList<RawContact> raw;
    if (m_raw) {
        raw = *m_raw;
    } else {
        raw = co_await readSource();
        if (isLatest(*self))
            m_raw = raw; // kept even when no entry comes of it, so that failure sticks until clear
    }
    QList<ContactEntry> entries = ContactsRepository::normalize(raw, normalizer());
    if (entries.isEmpty())
        throw ContactsUnavailable(noNumbersMessage(m_repository), false);
    // Only a build reads the raw contacts, and none follows a built index but after clear: the
    // cache lets go of its share of them (the repository keeps what it read).
    raw = {};
    if (isLatest(*self))
        m_raw.reset();
    auto built = std::make_shared<const ContactsIndex>(std::move(entries));
    if (isLatest(*self)) {
        m_index = built;
        m_builtFor = callingCode;
        m_indexVersion.raise();
    }
    co_return built;
}

QCoro::Task<QList<RawContact>> ContactsCache::readSource()
{
    const PickContacts hook = pickContacts; // a copy: the hook may be replaced while it runs
    bool filled = false;
    if (hook)
        filled = co_await hook(m_repository);
    else
        filled = co_await m_repository.pickFile();
    if (!filled)
        throw ContactsUnavailable(pickMessage(), true);
    co_return co_await m_repository.loadRaw();
}

void ContactsCache::clear()
{
    m_raw.reset();
    m_index.reset();
    m_builtFor.reset();
}

void ContactsCache::forget(const QString &id)
{
    if (m_raw)
        m_raw->removeIf([&id](const RawContact &contact) { return contact.id == id; });
    if (m_index)
        m_index = std::make_shared<const ContactsIndex>(withoutId(m_index->entries(), id));
}

QCoro::Task<std::optional<ContactEntry>> ContactsCache::refresh(QString id)
{
    const std::optional<RawContact> answer = co_await m_repository.loadOne(id);
    if (!answer)
        co_return std::nullopt;
    if (m_raw) {
        bool replaced = false;
        for (RawContact &contact : *m_raw) {
            if (contact.id == id) {
                contact = *answer;
                replaced = true;
            }
        }
        if (!replaced)
            m_raw->append(*answer);
    }
    if (!m_index || !m_builtFor)
        co_return std::nullopt;
    const QList<ContactEntry> fresh = ContactsRepository::normalize({*answer}, normalizer());
    QList<ContactEntry> entries = withoutId(m_index->entries(), id);
    std::optional<ContactEntry> entry;
    if (!fresh.isEmpty()) {
        entry = fresh.front();
        entries.append(*entry);
    }
    ContactEntry::sortForDisplay(entries);
    m_index = std::make_shared<const ContactsIndex>(std::move(entries));
    co_return entry;
}

QCoro::Task<std::optional<ContactEntry>> ContactsCache::added(QString id)
{
    std::optional<ContactEntry> entry = co_await refresh(id);
    m_addedVersion.raise();
    co_return entry;
}

void ContactsCache::setFrequency(const UseCounts &counts)
{
    m_frequency = counts;
    m_frequencyVersion.raise();
}

} // namespace yorbi
