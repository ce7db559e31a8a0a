/*
 * Stacks a page's app bar on top of its body with no margins or spacing, so that the body, or a
 * stretch when it is null, takes all the remaining height.
 */
#include "yorbi_contact_stores/ui/page_column.h"

#include "yorbi_ui/yorbi_app_bar.h"

#include <QVBoxLayout>

namespace yorbi {

void layOutPage(QWidget *page, YorbiAppBar *bar, QWidget *body)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    if (body)
        column->addWidget(body, 1);
    else
        column->addStretch(1);
}

} // namespace yorbi
