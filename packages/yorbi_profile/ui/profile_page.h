#pragma once

#include <QWidget>

namespace yorbi {

// The signed-in member's own profile page. Its profile, pictures and settings come with the
// profile issue; until then it shows its title only.
class YorbiProfilePage : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiProfilePage(const QString &title, QWidget *parent = nullptr);
};

} // namespace yorbi
