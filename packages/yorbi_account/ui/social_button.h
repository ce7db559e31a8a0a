#pragma once

#include "yorbi_account/services/social_providers.h"

#include <QAbstractButton>
#include <QColor>

#include <functional>

namespace yorbi {

// A provider's button colours: background, text and icon, border.
struct SocialButtonColours
{
    QColor background;
    QColor text;
    QColor border;

    static SocialButtonColours of(const QString &providerId, bool darkTheme);
};

// The provider-branded full-width "Continue with …" button; without an action it is faded and inert.
class SocialButton : public QAbstractButton
{
    Q_OBJECT
public:
    SocialButton(SocialProvider provider, const QString &label, std::function<void()> onPressed, QWidget *parent = nullptr);

    const SocialProvider &provider() const { return m_provider; }
    // The label as drawn in `width`: one line, cut with an ellipsis.
    QString shownLabel(int width) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int iconWidth() const;

    SocialProvider m_provider;
    std::function<void()> m_onPressed;
};

// Draws Google's four-colour "G" mark into `box`.
void paintGoogleG(QPainter &painter, const QRectF &box);

} // namespace yorbi
