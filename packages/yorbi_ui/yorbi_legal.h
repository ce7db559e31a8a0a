#pragma once

#include <QLabel>
#include <QUrl>
#include <qcoro/qcorotask.h>

class QWidget;

namespace yorbi {

class YorbiLegal
{
public:
    // The terms of use and the privacy policy on the service's host.
    static QUrl terms();
    static QUrl privacy();

    // Opens the web page in the browser; when nothing took it and `context` is still there,
    // the banner says "Could not open " and the address. Never throws.
    static QCoro::Task<> open(QWidget *context, QUrl address);
};

// "By " + action + " you agree to the Terms of use and Privacy policy.", the two names linking
// to their pages.
class YorbiAgreeLine : public QLabel
{
    Q_OBJECT
public:
    explicit YorbiAgreeLine(QString action, QWidget *parent = nullptr);

    const QString &action() const { return m_action; }
    // The line as the user reads it, without the links' markup.
    static QString words(const QString &action);

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    QString m_action;
};

} // namespace yorbi
