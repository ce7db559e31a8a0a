/*
 * Lays out a placeholder page: a zero-margin column holding an app bar with the given title, one
 * large body line inset by 24 pixels, and a stretch that keeps both at the top.
 */
#include "yorbi_account/ui/stand_in_page.h"

#include "yorbi_account/ui/account_look.h"
#include "yorbi_ui/yorbi_app_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace yorbi {

void layOutStandInPage(QWidget *page, const QString &title, const QString &words)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new YorbiAppBar({.title = title}));
    QLabel *line = accountText(words, TextStyle::BodyLarge);
    line->setContentsMargins(24, 24, 24, 24);
    column->addWidget(line);
    column->addStretch(1);
}

} // namespace yorbi
