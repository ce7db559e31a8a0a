#pragma once

class QString;
class QWidget;

namespace yorbi {

// Lays `page` out as an app bar titled `title` above one line of `words`, for pages still to come.
void layOutStandInPage(QWidget *page, const QString &title, const QString &words);

} // namespace yorbi
