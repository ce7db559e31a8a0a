/*
 * Checks the wrapping of FlowLayout with a horizontal spacing of 6 and a vertical spacing of 4, as
 * the expected geometries show.
 */
#include "toolkit/flow_layout.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace yorbi {
namespace {

QWidget *box(QWidget *parent, int width, int height)
{
    auto *made = new QWidget(parent);
    made->setFixedSize(width, height);
    return made;
}

TEST(FlowLayoutTest, WrapsOntoFurtherLinesWithItsSpacings)
{
    QWidget host;
    auto *flow = new toolkit::FlowLayout(&host, 6, 4);
    QWidget *a = box(&host, 100, 30);
    QWidget *b = box(&host, 100, 20);
    QWidget *c = box(&host, 100, 30);
    for (QWidget *w : {a, b, c})
        flow->addWidget(w);
    // Three 100-wide boxes and two 6-wide gaps need 312; at 311 the third wraps. Each line is as
    // tall as its tallest item, 30.
    EXPECT_EQ(flow->heightForWidth(312), 30);
    EXPECT_EQ(flow->heightForWidth(311), 30 + 4 + 30);

    host.resize(250, flow->heightForWidth(250));
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(b->geometry(), QRect(106, 0, 100, 20));
    EXPECT_EQ(c->geometry(), QRect(0, 34, 100, 30));
    // The size hint puts every item on one line: 312 by 30.
    EXPECT_EQ(flow->sizeHint(), QSize(312, 30));
}

TEST(FlowLayoutTest, AnItemWiderThanTheLineTakesALineOfItsOwn)
{
    QWidget host;
    auto *flow = new toolkit::FlowLayout(&host, 6, 4);
    flow->addWidget(box(&host, 50, 10));
    flow->addWidget(box(&host, 500, 10));
    // At 200 the 500-wide box wraps onto its own line, 10 + 4 + 10 = 24; at width 0 the first item
    // still takes the first line.
    EXPECT_EQ(flow->heightForWidth(200), 24);
    EXPECT_EQ(flow->heightForWidth(0), 24);
}

} // namespace
} // namespace yorbi
