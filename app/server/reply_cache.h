#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

// Finished reply bodies of whole-table lists, kept until a committed write touches one of
// their tables or the database is opened again. Every write of the connection is announced
// by the change hub, so a kept body never differs from a fresh read.
class ReplyCache : public QObject {
    Q_OBJECT
public:
    static ReplyCache& instance();

    std::optional<QByteArray> find(const QString& key) const;
    void store(const QString& key, const QStringList& tables, const QByteArray& body);
    void clear() { m_entries.clear(); }

private:
    ReplyCache();
    void dropTouched(const QStringList& tables);

    struct Entry {
        QStringList tables;
        int openCount;
        QByteArray body;
    };
    QHash<QString, Entry> m_entries;
};
