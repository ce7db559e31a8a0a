// A backup of 10,000 contacts both ways: the entries to their cleaned upload form and the JSON
// text sent, and the JSON text of a backup's contents to the entries read from it.
#include "yorbi_contact_stores/services/compact_json_writer.h"
#include "yorbi_contact_stores/services/contacts_backup_service.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace yorbi;

namespace {

constexpr int contactCount = 10000;

// Contacts as a phone book holds them: every one with one to three numbers, one in three with
// typed phones and a first and last name, one in five with an e-mail address and a place, one in
// ten with a postal address and notes.
QList<ContactEntry> phoneBook()
{
    QList<ContactEntry> entries;
    entries.reserve(contactCount);
    for (int n = 0; n < contactCount; ++n) {
        QStringList numbers;
        for (int k = 0; k <= n % 3; ++k)
            numbers.append(QStringLiteral("+1%1").arg(2015550000LL + n * 3 + k));
        ContactInfoPtr info;
        if (n % 3 == 0) {
            ContactInfo::Texts texts;
            texts.firstName = QStringLiteral("First%1").arg(n);
            texts.lastName = QStringLiteral("Last%1").arg(n);
            if (n % 10 == 0)
                texts.notes = QStringLiteral("Met at the conference in spring, call before noon. %1").arg(n);
            QList<LabeledPhone> phones{{QStringLiteral("(201) 555-%1").arg(n * 3 % 10000, 4, 10, QLatin1Char('0')), QStringLiteral("mobile")}};
            QList<LabeledEmail> emails;
            QList<ContactAccountRef> places;
            if (n % 5 == 0) {
                emails.append({QStringLiteral("person%1@mail.example").arg(n), QStringLiteral("home")});
                places.append({QStringLiteral("me@mail.example"), QStringLiteral("com.google")});
            }
            QList<PostalAddress> addresses;
            if (n % 10 == 0)
                addresses.append({QStringLiteral("%1 Main Street").arg(n), QStringLiteral("Springfield"), QStringLiteral("IL"),
                                  QStringLiteral("62701"), QStringLiteral("USA"), QStringLiteral("home")});
            info = std::make_shared<const ContactInfo>(texts, phones, emails, addresses, places);
        }
        entries.append(ContactEntry{QString::number(n), QStringLiteral("First%1 Last%1").arg(n), numbers, std::nullopt, info});
    }
    return entries;
}

QByteArray uploadBody(const QList<ContactEntry> &entries)
{
    QList<Json> maps;
    maps.reserve(entries.size());
    for (const ContactEntry &entry : entries)
        maps.append(ContactsBackupService::outgoing(entry));
    return compactJson(ContactsBackupService::uploadForm(maps, false).body);
}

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

// The server sends back what it kept: the cleaned forms.
void BM_ReadBackupAnswer(benchmark::State &state)
{
    const QByteArray answer = uploadBody(phoneBook());
    qsizetype entries = 0;
    for (auto _ : state) {
        std::optional<Json> parsed = json::parse(answer);
        const BackupBook book = ContactsBackupService::bookOf(12, std::move(*parsed));
        entries = book.entries.size();
        benchmark::DoNotOptimize(book.entries.data());
    }
    if (entries != contactCount)
        state.SkipWithError("the book lost contacts");
    state.counters["answerBytes"] = double(answer.size());
}
BENCHMARK(BM_ReadBackupAnswer)->Unit(benchmark::kMillisecond);

// The parts of the two above, to see where the time goes.
void BM_ParseBackupAnswerOnly(benchmark::State &state)
{
    const QByteArray answer = uploadBody(phoneBook());
    for (auto _ : state) {
        std::optional<Json> parsed = json::parse(answer);
        benchmark::DoNotOptimize(parsed->size());
    }
}
BENCHMARK(BM_ParseBackupAnswerOnly)->Unit(benchmark::kMillisecond);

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

void BM_SanitiseOnly(benchmark::State &state)
{
    QList<Json> maps;
    for (const ContactEntry &entry : phoneBook())
        maps.append(ContactsBackupService::outgoing(entry));
    for (auto _ : state) {
        ContactsBackupService::UploadForm form = ContactsBackupService::uploadForm(maps, false);
        benchmark::DoNotOptimize(form.sent);
    }
}
BENCHMARK(BM_SanitiseOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
