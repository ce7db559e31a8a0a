// Start-up of the program until the vCard file dialog of the first contacts load shows, and the
// contacts list over 100,000 contacts: its first load from the cache and one keystroke of search.
#include "engine/engine_project.h"
#include "host/engine_window.h"
#include "host/version.h"
#include "platform/file_picker.h"
#include "yorbi_device/services/contacts_cache.h"
#include "yorbi_device_contacts/device_contacts_list.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

using namespace yorbi;

constexpr const char *childFlag = "--start-program";

// In the child: the program's own start, then a line on stdout once the file dialog shows.
int runProgramUntilFileDialog(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(host::companyName);
    QApplication::setApplicationName(host::productName);
    QApplication::setQuitOnLastWindowClosed(false);
    host::EngineWindow window(engine::EngineProject::fromDataFolder(QStringLiteral("data")),
                              QStringLiteral(YORBI_PROGRAM_FOLDER));
    if (!window.createHostWindow(host::productName, QPoint(10, 10), QSize(1280, 720)))
        return 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QFileDialog *>(widget) && widget->isVisible()) {
                std::fputs("dialog\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }
        }
    });
    poll.start(1);
    return app.exec();
}

// Program start to the file dialog shown, a fresh process and a fresh home folder each time.
void programStartToFileDialog(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childFlag)});
        const bool shown = child.waitForReadyRead(10000) && child.readAll().startsWith("dialog");
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        child.waitForFinished(5000);
        if (!shown) {
            state.SkipWithError("the file dialog did not show");
            break;
        }
    }
}
BENCHMARK(programStartToFileDialog)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

QList<RawContact> manyContacts(int count)
{
    QList<RawContact> contacts;
    contacts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString digits = QStringLiteral("%1").arg(2000000 + i * 7 % 7999999, 7, 10, QLatin1Char('0'));
        contacts.append({QString::number(i), QStringLiteral("Person %1 Name%2").arg(i).arg(i % 997),
                         {QStringLiteral("+1555") + digits}});
    }
    return contacts;
}

QCoro::Task<bool> filled(bool value)
{
    co_return value;
}

// A cache that already holds `count` contacts, as after the start-up load.
std::unique_ptr<ContactsCache> loadedCache(int count)
{
    const QList<RawContact> contacts = manyContacts(count);
    ContactsCache::pickContacts = [contacts](VCardContactsRepository &repository) {
        repository.useServerContacts(contacts);
        return filled(true);
    };
    auto cache = std::make_unique<ContactsCache>();
    bool done = false;
    [](ContactsCache &c, bool &d) -> QCoro::Task<> {
        co_await c.contacts();
        d = true;
    }(*cache, done);
    while (!done)
        QCoreApplication::processEvents();
    return cache;
}

void waitUntilShown(const DeviceContactsList &list)
{
    while (list.shownContacts().isEmpty())
        QCoreApplication::processEvents();
}

// The contacts list built over the cache until it shows the contacts.
void listLoadsContacts(benchmark::State &state)
{
    auto cache = loadedCache(int(state.range(0)));
    QLineEdit search;
    for (auto _ : state) {
        DeviceContactsList list(*cache, &search, QStringLiteral("Phone contacts"), nullptr, nullptr, nullptr,
                                QStringLiteral("contacts.home"));
        list.resize(480, 800);
        waitUntilShown(list);
    }
}
BENCHMARK(listLoadsContacts)->Arg(100000)->Unit(benchmark::kMillisecond);

// One keystroke in the search field: the list filters and lays itself out again.
void keystrokeFiltersTheList(benchmark::State &state)
{
    auto cache = loadedCache(100000);
    QLineEdit search;
    DeviceContactsList list(*cache, &search, QStringLiteral("Phone contacts"), nullptr, nullptr, nullptr,
                            QStringLiteral("contacts.home"));
    list.resize(480, 800);
    waitUntilShown(list);
    const QStringList typed{QStringLiteral("n"), QStringLiteral("na"), QStringLiteral("nam"), QStringLiteral("name1")};
    qsizetype at = 0;
    for (auto _ : state) {
        search.setText(typed.at(at++ % typed.size()));
        QCoreApplication::processEvents(); // the view lays its rows out again
    }
}
BENCHMARK(keystrokeFiltersTheList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], childFlag) == 0)
        return runProgramUntilFileDialog(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
