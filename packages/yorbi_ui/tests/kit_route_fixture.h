/*
 * Test fixture that gives each test a shown 800 × 600 navigator whose first route is a home page.
 * Its helpers find buttons on the top route and drive that route by clicking, pressing Escape or
 * going back.
 */
#pragma once

#include "toolkit/navigator.h"
#include "toolkit/page_route.h"

#include "tests/support/async.h"

#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

namespace yorbi::test {

// A shown navigator with one home page, the context from which dialogs and sheets open.
class KitRouteTest : public ::testing::Test
{
public:
    KitRouteTest()
    {
        navigator.resize(800, 600);
        navigator.show();
        // home is set only when the route's builder runs, so it stays null until then.
        navigator.push(std::make_unique<toolkit::PageRoute>([this] {
            home = new QWidget;
            home->setObjectName(QStringLiteral("home"));
            return home;
        }));
    }

    QWidget *topContent() const { return navigator.top()->content(); }
    QWidget *topFrame() const { return navigator.top()->frame(); }
    int depth() const { return int(navigator.routes().size()); }

    template<typename W = QAbstractButton>
    W *buttonLabelled(const QString &text) const
    {
        for (W *button : topContent()->findChildren<W *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // Clicks 3 pixels in from the top-left corner of the top route's frame rather than its
    // content.
    void clickScrim() const { QTest::mouseClick(topFrame(), Qt::LeftButton, {}, QPoint(3, 3)); }
    void pressEscape() const
    {
        QWidget *focused = QApplication::focusWidget();
        // Escape goes to the focused widget when there is one, else to the top frame.
        QTest::keyClick(focused ? focused : topFrame(), Qt::Key_Escape);
    }
    void goBack() { navigator.maybePop(); }

    toolkit::Navigator navigator;
    QWidget *home = nullptr;
};

} // namespace yorbi::test
