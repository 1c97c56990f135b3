#pragma once

#include <QObject>
#include <QStringList>

class SqliteDatabase;

// Tells the rest of the program which tables changed, once per write operation and only after
// it has committed: screens never see half-written state and refresh once. A rolled-back write
// announces nothing, nor does a read.
class DataChangeHub : public QObject {
    Q_OBJECT
public:
    explicit DataChangeHub(QObject* parent = nullptr);

    // Held by a write operation for its whole run, its activity line included. Operations nest
    // (one may call another); the outermost one announces what was committed meanwhile when
    // it ends, also when it ends with an exception.
    class Scope {
    public:
        explicit Scope(DataChangeHub& hub);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DataChangeHub& m_hub;
    };

    // The connection whose commits are announced; nullptr while there is none.
    void attach(SqliteDatabase* database);
    // A write statement has returned: outside any operation it is announced at once.
    void writeReturned();

signals:
    // The tables that one committed write operation changed, sorted by name.
    void changed(const QStringList& tables);

private:
    // Never inside an open transaction; a slot's exception is logged, not passed on, since
    // the write it reports on is already done.
    void announce() noexcept;

    SqliteDatabase* m_database = nullptr;
    int m_depth = 0;
};
