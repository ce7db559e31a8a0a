#pragma once

class QWidget;

namespace yorbi {

class YorbiAppBar;

// Lays a page out as its app bar above `body`, which takes the rest; a null body leaves the rest empty.
void layOutPage(QWidget *page, YorbiAppBar *bar, QWidget *body);

} // namespace yorbi
