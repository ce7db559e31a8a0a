// The JSON text of a 10,000-contact backup's contents to the entries read from it.
#include "phone_book.h"

#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <benchmark/benchmark.h>

using namespace yorbi;
using namespace yorbi::bench;

namespace {

// The server sends back what it kept: the cleaned forms.
void BM_ReadBackupAnswer(benchmark::State &state)
{
    const QByteArray answer = uploadBody(phoneBook());
    qsizetype entries = 0;
    std::optional<BackupBook> book;
    for (auto _ : state) {
        // The program keeps the book it read; freeing the last one is no part of reading.
        state.PauseTiming();
        book.reset();
        state.ResumeTiming();
        std::optional<Json> parsed = json::parse(answer);
        book = ContactsBackupService::bookOf(12, std::move(*parsed));
        entries = book->entries.size();
        benchmark::DoNotOptimize(book->entries.data());
    }
    if (entries != contactCount)
        state.SkipWithError("the book lost contacts");
    state.counters["answerBytes"] = double(answer.size());
}
BENCHMARK(BM_ReadBackupAnswer)->Unit(benchmark::kMillisecond);

// The parse alone, to see where the time goes.
void BM_ParseBackupAnswerOnly(benchmark::State &state)
{
    const QByteArray answer = uploadBody(phoneBook());
    std::optional<Json> parsed;
    for (auto _ : state) {
        state.PauseTiming();
        parsed.reset();
        state.ResumeTiming();
        parsed = json::parse(answer);
        benchmark::DoNotOptimize(parsed->size());
    }
}
BENCHMARK(BM_ParseBackupAnswerOnly)->Unit(benchmark::kMillisecond);

} // namespace
