// The application module's one export: the engine calls it to run the application.
#include "engine/app_module_entry.h"
#include "yorbi_contacts/main.h"

#include "core/message_error.h"
#include "yorbi_api_client/services/service_origin.h"

#include <QDebug>
#include <QLabel>

extern "C" Q_DECL_EXPORT QWidget *yorbi_app_main(const YorbiEntryArguments *arguments)
{
    Q_UNUSED(arguments); // the application takes no arguments of its own
    try {
        yorbi::ServiceOrigin::check(yorbi::ServiceOrigin::baseUrl());
    } catch (const yorbi::MessageError &error) {
        // A build pointed at an unusable service says so instead of starting half-way.
        qWarning().noquote() << QStringLiteral("yorbi contacts: ") + error.message();
        auto *notice = new QLabel(error.message());
        notice->setAlignment(Qt::AlignCenter);
        notice->setWordWrap(true);
        return notice;
    }
    return yorbi::main();
}
