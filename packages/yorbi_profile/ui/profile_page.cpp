/*
 * Builds the own profile page as an app bar with the given title, above a stretch that keeps the
 * bar at the top.
 */
#include "yorbi_profile/ui/profile_page.h"

#include "yorbi_ui/yorbi_app_bar.h"

#include <QVBoxLayout>

namespace yorbi {

YorbiProfilePage::YorbiProfilePage(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new YorbiAppBar({.title = title}));
    column->addStretch(1);
}

} // namespace yorbi
