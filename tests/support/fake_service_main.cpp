// Starts the fake Yorbi service on a port, so the program can be run against it by hand:
//   fake_service_main [port]      (default 8765)
#include "tests/support/fake_service.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    bool ok = true;
    const QStringList arguments = QCoreApplication::arguments();
    const uint port = arguments.size() > 1 ? arguments[1].toUInt(&ok) : 8765;
    if (!ok || port == 0 || port > 65535) {
        std::fprintf(stderr, "usage: fake_service_main [port]   (port 1 to 65535)\n");
        return 2;
    }
    try {
        yorbi::test::FakeService service{quint16(port)};
        QTextStream(stdout) << "fake Yorbi service at " << service.origin() << Qt::endl;
        return QCoreApplication::exec();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
