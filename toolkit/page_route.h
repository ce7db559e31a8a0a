#pragma once

#include "toolkit/route.h"

namespace yorbi::toolkit {

// A full page that covers the pages below it.
class PageRoute final : public Route
{
    Q_OBJECT
public:
    explicit PageRoute(Builder builder, RouteSettings settings = {}, bool fullscreenDialog = false);

    Kind kind() const override { return Kind::Page; }
    // A page that stands for a dialog (it closes rather than going back).
    bool isFullscreenDialog() const { return m_fullscreenDialog; }

protected:
    QWidget *createFrame(QWidget *content, QWidget *navigatorWidget) override;

private:
    bool m_fullscreenDialog;
};

} // namespace yorbi::toolkit
