// 10,000 contacts to their cleaned upload form and the JSON text sent, and the steps of it.
#include "phone_book.h"

#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <benchmark/benchmark.h>

using namespace yorbi;
using namespace yorbi::bench;

namespace {

void BM_UploadFormAndBody(benchmark::State &state)
{
    const QList<ContactEntry> entries = phoneBook();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray body = uploadBody(entries);
        bytes = body.size();
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["bodyBytes"] = double(bytes);
}
BENCHMARK(BM_UploadFormAndBody)->Unit(benchmark::kMillisecond);

void BM_OutgoingOnly(benchmark::State &state)
{
    const QList<ContactEntry> entries = phoneBook();
    for (auto _ : state) {
        QList<Json> maps;
        maps.reserve(entries.size());
        for (const ContactEntry &entry : entries)
            maps.append(ContactsBackupService::outgoing(entry));
        benchmark::DoNotOptimize(maps.data());
    }
}
BENCHMARK(BM_OutgoingOnly)->Unit(benchmark::kMillisecond);

// The cleaning and the writing of the JSON text, from the outgoing maps.
void BM_UploadFormOnly(benchmark::State &state)
{
    QList<Json> maps;
    for (const ContactEntry &entry : phoneBook())
        maps.append(ContactsBackupService::outgoing(entry));
    for (auto _ : state) {
        ContactsBackupService::UploadForm form = ContactsBackupService::uploadForm(maps, false);
        benchmark::DoNotOptimize(form.sent);
    }
}
BENCHMARK(BM_UploadFormOnly)->Unit(benchmark::kMillisecond);

} // namespace
