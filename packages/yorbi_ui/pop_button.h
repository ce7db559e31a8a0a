#pragma once

#include <QAbstractButton>

#include <functional>

namespace yorbi {

// The stadium-shaped gradient surface (primary to tertiary) that calls its callback when
// tapped; without a callback it is flat, greyed and disabled.
class PopSurface : public QAbstractButton
{
    Q_OBJECT
public:
    PopSurface(QWidget *child, std::function<void()> onTap, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateShadow();
    QWidget *m_child;
};

// The gradient action button: its label, bold and centred, on a PopSurface.
class PopButton : public PopSurface
{
    Q_OBJECT
public:
    PopButton(const QString &label, std::function<void()> action, QWidget *parent = nullptr);
    QString label() const { return text(); }
};

} // namespace yorbi
