// From a vCard file on disk to the indexed contacts cache, and the lookups and searches the
// screens make on it.
#include "heap_meter.h"
#include "vcard_generator.h"

#include "platform/file_picker.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device/services/phone_normalizer.h"
#include "yorbi_device/services/vcard_parser.h"
#include "yorbi_device/services/search_terms.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>
#include <memory>

using namespace yorbi;

namespace {

// Answers every dialog with the one path, at once.
class FixedFilePicker final : public platform::FilePicker
{
public:
    explicit FixedFilePicker(QString path)
        : m_path(std::move(path)) {}

    QCoro::Task<std::optional<QString>> openFile(QList<platform::FileTypeGroup>, QString) override
    {
        co_return QString(m_path); // a copy: co_return of a member moves out of it
    }

private:
    QString m_path;
};

struct GeneratedFile
{
    QString path;
    qint64 bytes = 0;
    QStringList numberForms;
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the vCard files: " + dir.errorString().toStdString());
    return dir;
}

const GeneratedFile &fileOf(int contacts)
{
    static std::map<int, GeneratedFile> files;
    auto found = files.find(contacts);
    if (found == files.end()) {
        bench::GeneratedVCards generated = bench::generateVCards(contacts);
        GeneratedFile file{folder().filePath(QStringLiteral("contacts-%1.vcf").arg(contacts)), generated.text.size(),
                           generated.numberForms};
        QFile out(file.path);
        out.open(QIODevice::WriteOnly);
        out.write(generated.text);
        found = files.emplace(contacts, std::move(file)).first;
    }
    return found->second;
}

// Pages the process touched for the first time: on a virtual machine each can cost tens of
// microseconds, which the CPU time then includes.
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Load tasks here never pause: the picker answers at once.
QCoro::Task<> loadInto(ContactsCache &cache, ContactsCache::Index *index, std::exception_ptr *error)
{
    try {
        *index = co_await cache.load();
    } catch (...) {
        *error = std::current_exception();
    }
}

QCoro::Task<> runInto(QCoro::Task<bool> task, bool *answer)
{
    *answer = co_await task;
}

QCoro::Task<> rawInto(VCardContactsRepository &repository, QList<RawContact> *contacts)
{
    *contacts = co_await repository.loadRaw();
}

// The repository's tasks here never pause either.
void loadBool(QCoro::Task<bool> task)
{
    bool answer = false;
    runInto(std::move(task), &answer);
    if (!answer)
        throw std::runtime_error("the file was not read at once");
}

QList<RawContact> loadRawNow(VCardContactsRepository &repository)
{
    QList<RawContact> contacts;
    rawInto(repository, &contacts);
    return contacts;
}

ContactsCache::Index loadNow(ContactsCache &cache)
{
    ContactsCache::Index index;
    std::exception_ptr error;
    loadInto(cache, &index, &error);
    if (error)
        std::rethrow_exception(error);
    if (!index)
        throw std::runtime_error("the contacts did not load at once");
    return index;
}

// Read, parse, normalise, sort and index a file, with the heap's growth over its size.
void fileToIndexedCache(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(int(state.range(0)));
    FixedFilePicker picker(file.path);
    platform::FilePicker::setInstanceForTesting(&picker);
    std::size_t peakGrowth = 0;
    qsizetype entries = 0;
    long faults = 0;
    std::size_t allocations = 0;
    for (auto _ : state) {
        auto cache = std::make_unique<ContactsCache>();
        const std::size_t before = bench::heapInUse();
        bench::resetPeak();
        const long faultsBefore = pageFaults();
        const std::size_t allocationsBefore = bench::allocationCount();
        ContactsCache::Index index = loadNow(*cache);
        faults += pageFaults() - faultsBefore;
        allocations += bench::allocationCount() - allocationsBefore;
        peakGrowth = std::max(peakGrowth, bench::heapPeak() - before);
        entries = index->entries().size();
        state.PauseTiming(); // freeing the contacts is no part of loading them
        index.reset();
        cache.reset();
        state.ResumeTiming();
    }
    platform::FilePicker::setInstanceForTesting(nullptr);
    state.counters["file_MB"] = double(file.bytes) / 1e6;
    state.counters["entries"] = double(entries);
    state.counters["peak_heap_MB"] = double(peakGrowth) / 1e6;
    state.counters["peak_per_file_size"] = double(peakGrowth) / double(file.bytes);
    state.counters["page_faults"] = benchmark::Counter(double(faults), benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(fileToIndexedCache)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The same load step by step, each step's time a counter, to tell which grows or costs most.
void loadSteps(benchmark::State &state)
{
    const GeneratedFile &file = fileOf(int(state.range(0)));
    FixedFilePicker picker(file.path);
    platform::FilePicker::setInstanceForTesting(&picker);
    const PhoneNormalizer normalizer(ContactsCache::callingCode);
    double read = 0, raw = 0, normalized = 0, sorted = 0, indexed = 0;
    long normalizeFaults = 0;
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    for (auto _ : state) {
        VCardContactsRepository repository(VCardParser::shared());
        Clock::time_point start = Clock::now();
        loadBool(repository.pickFile());
        read += since(start);
        start = Clock::now();
        QList<RawContact> contacts = loadRawNow(repository);
        raw += since(start);
        start = Clock::now();
        const long faultsBefore = pageFaults();
        QList<ContactEntry> entries = ContactsRepository::normalize(contacts, normalizer);
        normalized += since(start);
        normalizeFaults += pageFaults() - faultsBefore;
        contacts = {};
        // The sort alone, again over the entries in file order.
        std::vector<qsizetype> positions(std::size_t(entries.size()));
        std::iota(positions.begin(), positions.end(), 0);
        std::sort(positions.begin(), positions.end(), [&entries](qsizetype a, qsizetype b) {
            const QString &idA = entries[a].id;
            const QString &idB = entries[b].id;
            return idA.size() != idB.size() ? idA.size() < idB.size() : idA < idB;
        });
        QList<ContactEntry> fileOrder;
        fileOrder.reserve(entries.size());
        for (const qsizetype position : positions)
            fileOrder.append(entries[position]);
        start = Clock::now();
        ContactEntry::sortForDisplay(fileOrder);
        sorted += since(start);
        fileOrder = {};
        start = Clock::now();
        const ContactsIndex index(std::move(entries));
        indexed += since(start);
        benchmark::DoNotOptimize(index.entries().size());
    }
    platform::FilePicker::setInstanceForTesting(nullptr);
    const auto perIteration = [&state](double total) { return total / double(state.iterations()); };
    state.counters["read_parse_ms"] = perIteration(read);
    state.counters["raw_ms"] = perIteration(raw);
    state.counters["normalize_sort_ms"] = perIteration(normalized);
    state.counters["sort_again_ms"] = perIteration(sorted);
    state.counters["normalize_page_faults"] = perIteration(double(normalizeFaults));
    state.counters["index_ms"] = perIteration(indexed);
}
BENCHMARK(loadSteps)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct Loaded
{
    std::unique_ptr<ContactsCache> cache;
    ContactsCache::Index index;
    QStringList numberForms;
};

const Loaded &loaded100k()
{
    static const Loaded loaded = [] {
        const GeneratedFile &file = fileOf(100000);
        FixedFilePicker picker(file.path);
        platform::FilePicker::setInstanceForTesting(&picker);
        Loaded result{std::make_unique<ContactsCache>(), nullptr, file.numberForms};
        result.index = loadNow(*result.cache);
        platform::FilePicker::setInstanceForTesting(nullptr);
        // Forms that reach the last-ten-digits map, and one that finds nothing.
        result.numberForms << QStringLiteral("555-0100") << QStringLiteral("212 555 0100 ext") << QStringLiteral("n/a");
        result.index->find(u"+49 212 555 0100"); // builds the last-ten-digits map outside the timing
        return result;
    }();
    return loaded;
}

// One lookup by a number written in some form, over 100,000 contacts.
void findByAnyForm(benchmark::State &state)
{
    const Loaded &loaded = loaded100k();
    qsizetype at = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        const ContactEntry *entry = loaded.index->find(loaded.numberForms[at]);
        found += entry != nullptr;
        benchmark::DoNotOptimize(entry);
        at = (at + 1) % loaded.numberForms.size();
    }
    state.counters["found_share"] = double(found) / double(state.iterations());
}
BENCHMARK(findByAnyForm);

// A query over all 100,000 contacts, one matches() a contact.
void searchAllContacts(benchmark::State &state)
{
    static const QString queries[] = {QStringLiteral("ann"), QStringLiteral("maria gon"), QStringLiteral("(212) 5"),
                                      QStringLiteral("555.01"), QStringLiteral("zoë"), QStringLiteral("+44 20")};
    const QString &query = queries[state.range(0)];
    const Loaded &loaded = loaded100k();
    qsizetype matched = 0;
    for (auto _ : state) {
        const SearchTerms terms(query);
        matched = 0;
        for (const ContactEntry &entry : loaded.index->entries())
            matched += terms.matches({entry.name}, entry.numbers);
        benchmark::DoNotOptimize(matched);
    }
    state.SetLabel(query.toStdString());
    state.counters["matched"] = double(matched);
}
BENCHMARK(searchAllContacts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The same queries through the index's search texts (built on the first search, outside the timing).
void searchTheIndex(benchmark::State &state)
{
    static const QString queries[] = {QStringLiteral("ann"), QStringLiteral("maria gon"), QStringLiteral("(212) 5"),
                                      QStringLiteral("555.01"), QStringLiteral("zoë"), QStringLiteral("+44 20")};
    const QString &query = queries[state.range(0)];
    const Loaded &loaded = loaded100k();
    loaded.index->matching(SearchTerms(QStringLiteral("warm")));
    qsizetype matched = 0;
    for (auto _ : state) {
        matched = loaded.index->matching(SearchTerms(query)).size();
        benchmark::DoNotOptimize(matched);
    }
    state.SetLabel(query.toStdString());
    state.counters["matched"] = double(matched);
}
BENCHMARK(searchTheIndex)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    // Freed memory stays with the process and big blocks come from the heap too, so repetitions
    // measure the work rather than the first touch of fresh pages, which a virtual machine can
    // make cost tens of microseconds each. The first repetition, and page_faults, show that cost.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
