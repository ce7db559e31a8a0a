/*
 * Tests the dialog helpers that run as routes on the fixture's navigator. yorbiConfirm,
 * yorbiDialog and askText each push a route and return a coroutine task that finishes when the
 * route closes. depth() is 2 while a dialog is open and 1 after it closes. The fixture's helpers
 * find the field, the confirm button and the error label inside the top route's content. Each test
 * acts on a dialog with clicks, keys or back navigation, then awaits the task for its answer.
 */
#include "yorbi_ui/yorbi_dialogs.h"

#include "yorbi_ui/root_navigator.h"

#include "kit_route_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace yorbi {
namespace {

class YorbiDialogsTest : public test::KitRouteTest
{
protected:
    QLineEdit *field() const { return topContent()->findChild<QLineEdit *>(); }
    QPushButton *confirmButton() const { return topContent()->findChild<QPushButton *>(QStringLiteral("confirm")); }
    QLabel *errorLabel() const { return topContent()->findChild<QLabel *>(QStringLiteral("fieldError")); }
    // Gives the error text only while the label is visible in the dialog, and an empty string
    // otherwise, so a hidden message reads as no error.
    QString shownError() const { return errorLabel()->isVisibleTo(topContent()) ? errorLabel()->text() : QString(); }
};

TEST_F(YorbiDialogsTest, ConfirmIsTrueOnlyForTheConfirmingButton)
{
    const struct {
        const char *how;
        std::function<void(YorbiDialogsTest &)> close;
        bool expected;
    } ways[] = {
        {"confirm", [](YorbiDialogsTest &t) { t.buttonLabelled(QStringLiteral("Log out"))->click(); }, true},
        {"cancel", [](YorbiDialogsTest &t) { t.buttonLabelled(QStringLiteral("Stay"))->click(); }, false},
        {"scrim", [](YorbiDialogsTest &t) { t.clickScrim(); }, false},
        {"escape", [](YorbiDialogsTest &t) { t.pressEscape(); }, false},
        {"back", [](YorbiDialogsTest &t) { t.goBack(); }, false},
    };
    for (const auto &way : ways) {
        YorbiConfirmOptions options;
        options.words = QStringLiteral("You can log in again later.");
        options.cancelLabel = QStringLiteral("Stay");
        options.destructive = true;
        // The dialog route is already pushed when yorbiConfirm returns, before anything awaits the
        // task.
        QCoro::Task<bool> asked = yorbiConfirm(home, QStringLiteral("Log out"), QStringLiteral("Log out?"), options);
        ASSERT_EQ(depth(), 2) << way.how;
        EXPECT_TRUE(topContent()->findChild<QLabel *>(QStringLiteral("dialogTitle")));
        way.close(*this);
        // Awaiting the moved task gives the answer, and the route count drops back to 1.
        EXPECT_EQ(test::await(std::move(asked)), way.expected) << way.how;
        EXPECT_EQ(depth(), 1) << way.how;
    }
}

TEST_F(YorbiDialogsTest, DialogAnswersTheValueItClosedWithAndMayRefuseDismissal)
{
    YorbiDialogOptions options;
    // With dismissible false, the scrim and Escape must leave the dialog open.
    options.dismissible = false;
    options.title = QStringLiteral("Pick one");
    // actions is a function that builds the buttons. This button closes its own route with a
    // string, and that string becomes the task's answer.
    options.actions = [] {
        QPushButton *a = yorbiDialogButton(QStringLiteral("A"), YorbiButtonStyle::Text);
        QObject::connect(a, &QPushButton::clicked, a, [a] { closeRouteOf(a, QStringLiteral("picked a")); });
        return QList<QWidget *>{a};
    };
    QCoro::Task<QVariant> shown = yorbiDialog(home, options);
    clickScrim();
    pressEscape();
    // The predicate never holds, so this just runs events for 50 ms, letting any late close happen
    // before depth is checked.
    test::processUntil([] { return false; }, 50);
    ASSERT_EQ(depth(), 2);
    buttonLabelled(QStringLiteral("A"))->click();
    EXPECT_EQ(test::await(std::move(shown)).toString(), QStringLiteral("picked a"));
}

TEST_F(YorbiDialogsTest, DialogWithoutNavigatorAnswersNoneAtOnce)
{
    QWidget stray;
    // A widget under no navigator gives an invalid QVariant and false straight away rather than
    // waiting.
    EXPECT_FALSE(test::await(yorbiDialog(&stray, {})).isValid());
    EXPECT_FALSE(test::await(yorbiConfirm(&stray, QStringLiteral("OK"), QStringLiteral("Sure?"))));
}

TEST_F(YorbiDialogsTest, ActionsSitSideBySideUpToTwoAndStackFromThree)
{
    // Two buttons must share one row with equal widths and a 12 px gap. Three must stack in one
    // column with 8 px between them. Every button must be at least 48 px high.
    for (int count : {2, 3}) {
        YorbiDialogOptions options;
        options.actions = [count] {
            QList<QWidget *> buttons;
            for (int i = 0; i < count; ++i)
                buttons << yorbiDialogButton(QString::number(i), YorbiButtonStyle::Text);
            return buttons;
        };
        QCoro::Task<QVariant> shown = yorbiDialog(home, options);
        QApplication::processEvents();
        QAbstractButton *first = buttonLabelled(QStringLiteral("0"));
        QAbstractButton *second = buttonLabelled(QStringLiteral("1"));
        // Positions are mapped into the dialog content, so buttons in different layouts can be
        // compared.
        const QPoint a = first->mapTo(topContent(), QPoint(0, 0));
        const QPoint b = second->mapTo(topContent(), QPoint(0, 0));
        if (count == 2) {
            EXPECT_EQ(a.y(), b.y());
            EXPECT_EQ(first->width(), second->width());
            EXPECT_EQ(b.x() - (a.x() + first->width()), 12);
        } else {
            EXPECT_EQ(a.x(), b.x());
            EXPECT_EQ(b.y() - (a.y() + first->height()), 8);
        }
        EXPECT_GE(first->height(), 48);
        // Going back closes each dialog before the next count opens one.
        goBack();
        test::await(std::move(shown));
    }
}

TEST_F(YorbiDialogsTest, AskTextOpensWithTheInitialTextSelectedAndAnswersItTrimmed)
{
    YorbiAskTextOptions options;
    options.initial = QStringLiteral("  Ann  ");
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::plain, QStringLiteral("Save"), QStringLiteral("Name"), options);
    ASSERT_TRUE(field());
    // The initial text arrives untrimmed and fully selected, with focus on the field. The answer
    // is trimmed, so "  Ann  " answers "Ann".
    EXPECT_EQ(field()->selectedText(), QStringLiteral("  Ann  "));
    EXPECT_EQ(navigator.window()->focusWidget(), field());
    confirmButton()->click();
    EXPECT_EQ(test::await(std::move(asked)), QStringLiteral("Ann"));
}

TEST_F(YorbiDialogsTest, AskTextKeepsAPasswordAsTypedAndTogglesItsMask)
{
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::password, QStringLiteral("Use"), QStringLiteral("Password"));
    ASSERT_TRUE(qobject_cast<YorbiTextDialog *>(topContent()));
    // A password field starts unmasked. The eye is the field's first action, and its tooltip names
    // what the next trigger will do.
    EXPECT_EQ(field()->echoMode(), QLineEdit::Normal);
    QAction *eye = field()->actions().value(0);
    ASSERT_TRUE(eye);
    EXPECT_EQ(eye->toolTip(), QStringLiteral("Hide"));
    eye->trigger();
    EXPECT_EQ(field()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(eye->toolTip(), QStringLiteral("Show"));
    QTest::keyClicks(field(), QStringLiteral(" secret "));
    QTest::keyClick(field(), Qt::Key_Return);
    // Return submits the field, and the password keeps its surrounding spaces.
    EXPECT_EQ(test::await(std::move(asked)), QStringLiteral(" secret "));
}

TEST_F(YorbiDialogsTest, EmptyTextShowsItsErrorOnlyOnceTouched)
{
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::name, QStringLiteral("Save"), QStringLiteral("Name"));
    // An empty name disables confirm but shows no error until the field is touched. Pressing
    // Return counts as a touch and keeps the dialog open.
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_EQ(shownError(), QString());
    QTest::keyClick(field(), Qt::Key_Return); // submitting reveals the error and stays open
    EXPECT_EQ(shownError(), QStringLiteral("Type something."));
    EXPECT_EQ(depth(), 2);
    QTest::keyClicks(field(), QStringLiteral("Bo"));
    EXPECT_TRUE(confirmButton()->isEnabled());
    // Typing text clears the error and enables confirm.
    EXPECT_EQ(shownError(), QString());
    pressEscape();
    // Escape cancels, so the answer is nullopt.
    EXPECT_EQ(test::await(std::move(asked)), std::nullopt);
}

TEST_F(YorbiDialogsTest, AllowEmptyAnswersTheEmptyText)
{
    YorbiAskTextOptions options;
    options.allowEmpty = true;
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::plain, QStringLiteral("Save"), QStringLiteral("Note"), options);
    // allowEmpty enables confirm on empty text, and the answer is an empty string rather than
    // nullopt.
    EXPECT_TRUE(confirmButton()->isEnabled());
    confirmButton()->click();
    EXPECT_EQ(test::await(std::move(asked)), QString());
}

TEST_F(YorbiDialogsTest, ValidateDisablesAtOnceButShowsOnlyWhenTouched)
{
    YorbiAskTextOptions options;
    options.initial = QStringLiteral("taken");
    options.validate = [](const QString &text) -> std::optional<QString> {
        if (text == QLatin1String("taken"))
            return QStringLiteral("That handle is taken.");
        return std::nullopt;
    };
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::plain, QStringLiteral("Save"), QStringLiteral("Handle"), options);
    // validate runs on the initial text and disables confirm without showing its message. Moving
    // the cursor counts as a touch and reveals the message.
    EXPECT_FALSE(confirmButton()->isEnabled());
    EXPECT_EQ(shownError(), QString());
    field()->setCursorPosition(0);
    EXPECT_EQ(shownError(), QStringLiteral("That handle is taken."));
    goBack();
    EXPECT_EQ(test::await(std::move(asked)), std::nullopt);
}

TEST_F(YorbiDialogsTest, PublicPinTakesDigitsAndAnswersThePin)
{
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::publicPin, QStringLiteral("Find"), QStringLiteral("Pin"));
    // The pin field keeps only the typed digits, and the answer gets the Y put in front.
    QTest::keyClicks(field(), QStringLiteral("10a0-1"));
    EXPECT_EQ(field()->text(), QStringLiteral("1001"));
    confirmButton()->click();
    EXPECT_EQ(test::await(std::move(asked)), QStringLiteral("Y1001"));
}

TEST_F(YorbiDialogsTest, MaxLengthCountsUserVisibleCharacters)
{
    YorbiAskTextOptions options;
    options.maxLength = 3;
    QCoro::Task<std::optional<QString>> asked = askText(home, YorbiTextKind::plain, QStringLiteral("Save"), QStringLiteral("Tag"), options);
    const QString family = QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    // One key event carries the whole text at once. The limit of 3 keeps "ab" and one family, and
    // the counter reads 3/3.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ab") + family + family);
    QApplication::sendEvent(field(), &typed);
    EXPECT_EQ(field()->text(), QStringLiteral("ab") + family);
    EXPECT_EQ(topContent()->findChild<QLabel *>(QStringLiteral("fieldCounter"))->text(), QStringLiteral("3/3"));
    confirmButton()->click();
    EXPECT_EQ(test::await(std::move(asked)), QStringLiteral("ab") + family);
}

TEST(YorbiTextDialogRulesTest, NumbersNeedAWholeNumber)
{
    // errorFor is called without opening a dialog, with false and an empty value as its last two
    // arguments.
    const auto error = [](const char *text) {
        return YorbiTextDialog::errorFor(YorbiTextKind::number, QString::fromUtf8(text), false, {});
    };
    EXPECT_EQ(error(""), QStringLiteral("Type a number."));
    // A dash inside the digits is not a whole number, but a leading minus is.
    EXPECT_EQ(error("1-2"), QStringLiteral("A whole number."));
    EXPECT_EQ(error("-12"), std::nullopt);
    EXPECT_EQ(YorbiTextDialog::prepared(YorbiTextKind::url, QStringLiteral(" x.example ")), QStringLiteral("x.example"));
    // prepared trims a URL, and turns a pin with no digits into an empty string.
    EXPECT_EQ(YorbiTextDialog::prepared(YorbiTextKind::publicPin, QStringLiteral("Y")), QString());
}

} // namespace
} // namespace yorbi
