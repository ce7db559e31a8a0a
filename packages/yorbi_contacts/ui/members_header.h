#pragma once

#include "yorbi_profile/ui/members_panel.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace yorbi {

// The header above the home screen's contacts: the members panel while the contacts settings
// show members, nothing otherwise; it follows a change of the setting at once.
class MembersHeader : public QWidget
{
    Q_OBJECT
public:
    explicit MembersHeader(QLineEdit *search, QWidget *parent = nullptr);

    MembersPanel *panel() const { return m_panel; }

private:
    void follow();

    QPointer<QLineEdit> m_search;
    QVBoxLayout *m_column;
    QPointer<MembersPanel> m_panel;
};

} // namespace yorbi
