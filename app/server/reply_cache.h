#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <optional>

// Finished reply bodies of whole-table lists, kept until a committed write touches one of
// their tables or the database is opened again. Every write of the connection is announced
// by the change hub, so a kept body never differs from a fresh read. Lists are also read on
// the server's reading thread, so the cache is shared between threads.
class ReplyCache : public QObject {
    Q_OBJECT
public:
    static ReplyCache& instance();

    // How many changes were announced so far. Taken before a read, it lets `store` refuse a body
    // that a write committed meanwhile has already made old.
    quint64 stamp() const;
    std::optional<QByteArray> find(const QString& key) const;
    // Keeps the body read after `stamp` was taken, unless one of its tables changed since.
    void store(const QString& key, const QStringList& tables, const QByteArray& body,
               quint64 stamp);
    void clear();

private:
    ReplyCache();
    void dropTouched(const QStringList& tables);

    struct Entry {
        QStringList tables;
        int openCount;
        QByteArray body;
    };
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
    quint64 m_changes = 0;
    // The change count at each table's last change.
    QHash<QString, quint64> m_changedAt;
};
