#pragma once

#include <QAbstractButton>

class QLabel;

namespace yorbi {

class YorbiFoldArrow;

// The head row of the contacts section: icon, title, count and fold arrow; one button whose
// checked state tells assistive technology whether the section is open.
class ContactsSectionHead : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ContactsSectionHead(const QString &title, QWidget *parent = nullptr);

    void setCount(int count);
    void setOpen(bool open);
    bool isOpen() const { return isChecked(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_count;
    YorbiFoldArrow *m_arrow;
};

} // namespace yorbi
