#pragma once

class SqliteDatabase;

// Begins a transaction and rolls it back when it goes out of scope uncommitted.
// The destructor never throws.
class SqlTransaction {
public:
    enum class Mode { Immediate, Exclusive };

    explicit SqlTransaction(SqliteDatabase& db, Mode mode = Mode::Immediate);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();
    bool isActive() const { return m_active; }

private:
    SqliteDatabase& m_db;
    bool m_active = false;
};
