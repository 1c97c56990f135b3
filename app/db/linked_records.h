#pragma once

#include <optional>
#include <utility>

#include <QList>
#include <QString>
#include <QtGlobal>

#include "db/sql_transaction.h"

class SqliteDatabase;

// The checks of a write that names other records (a book, a person, a vehicle, a day), made
// inside the write's own transaction, so that a record deleted meanwhile is never linked to. A
// missing record refuses with MissingRecordError, one of the wrong kind (a cash box where a bank
// account is named, a sales waybill under a purchase invoice) or a day that does not exist with
// InvalidInputError; the transaction then rolls back and nothing is written.
class LinkedRecords {
public:
    enum class Kind {
        cashBook,
        // A cash book that is a bank account ("Banka Hesabı").
        bankBook,
        person,
        vehicle,
        project,
        ekipman,
        material,
        quote,
        purchaseInvoice,
        invoice,
        // A waybill of goods received ("Alış"), as a purchase invoice names.
        incomingWaybill,
        serviceRequest,
        projectTemplate,
        hakedis,
        pozKalemi
    };

    // Begins the write's transaction, or joins the caller's when one is open already: a checked
    // write may be one step of a larger one.
    explicit LinkedRecords(SqliteDatabase& db);
    LinkedRecords(const LinkedRecords&) = delete;
    LinkedRecords& operator=(const LinkedRecords&) = delete;

    // The row an edit changes, checked before the records it names, so that a record deleted
    // meanwhile reads as gone (RecordGoneError) and not as one of its links.
    void requireEdited(const QString& table, std::optional<qint64> id) const;
    void require(Kind kind, qint64 id) const;
    // None passes: the link is optional.
    void requireIfSet(Kind kind, std::optional<qint64> id) const;
    // A cash book that is a bank account, as a cheque is collected into.
    void requireBankBook(qint64 id) const { require(Kind::bankBook, id); }
    // A calendar day's key (year × 10000 + month × 100 + day) within the years the program keeps.
    static void requireDay(qint64 ymd);
    // Commits the transaction it began; a joined one is the caller's to commit.
    void commit();

    // Lets the links that `require(*this, stored)` names pass unchecked from now on: an edit
    // keeps the links its row already holds, even one a deletion left behind, and checks only
    // a record it names anew.
    template <class R, class Require>
    void passHeld(const R& stored, Require&& require)
    {
        m_collecting = true;
        require(*this, stored);
        m_collecting = false;
    }

private:
    SqliteDatabase& m_db;
    std::optional<SqlTransaction> m_own;
    mutable bool m_collecting = false;
    mutable QList<std::pair<Kind, qint64>> m_held;
};
