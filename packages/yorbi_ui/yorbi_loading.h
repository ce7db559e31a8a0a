#pragma once

#include <QWidget>

namespace yorbi {

// A whole page saying "Loading " + what + "…" under a spinner in the family's fixed colours.
class YorbiLoading : public QWidget
{
    Q_OBJECT
public:
    explicit YorbiLoading(const QString &what, QWidget *parent = nullptr);
};

} // namespace yorbi
