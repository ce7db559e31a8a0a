/*
 * A minimal application module for the tests; its entry returns a named QLabel showing its
 * arguments joined by spaces.
 */
#include "engine/app_module_entry.h"

#include <QLabel>

extern "C" Q_DECL_EXPORT QWidget *yorbi_app_main(const YorbiEntryArguments *arguments)
{
    QStringList words;
    for (int i = 0; i < arguments->count; ++i)
        words.append(QString::fromUtf8(arguments->values[i]));
    auto *label = new QLabel(words.join(QLatin1Char(' ')));
    label->setObjectName(QStringLiteral("test_module_root"));
    return label;
}
