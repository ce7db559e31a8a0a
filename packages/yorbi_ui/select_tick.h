#pragma once

#include <QWidget>

namespace yorbi {

// The round selection mark on pictures: filled primary with a white check while selected.
class SelectTick : public QWidget
{
    Q_OBJECT
public:
    explicit SelectTick(bool selected, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

} // namespace yorbi
