#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace yorbi {

// How often each contact was used, by contact id, in the order the ids were first counted.
class UseCounts
{
public:
    UseCounts() = default;
    UseCounts(std::initializer_list<std::pair<QString, qint64>> counts)
    {
        for (const auto &[id, count] : counts)
            insert(id, count);
    }

    // 0 when the id has no count.
    qint64 value(const QString &id) const { return m_counts.value(id, 0); }
    bool contains(const QString &id) const { return m_counts.contains(id); }
    // A new id goes to the end; a known one keeps its place.
    void insert(const QString &id, qint64 count)
    {
        if (!m_counts.contains(id))
            m_ids.append(id);
        m_counts.insert(id, count);
    }

    const QList<QString> &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }

    bool operator==(const UseCounts &other) const { return m_ids == other.m_ids && m_counts == other.m_counts; }

private:
    QList<QString> m_ids;
    QHash<QString, qint64> m_counts;
};

} // namespace yorbi
