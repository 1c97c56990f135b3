#pragma once

#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/cek_senet.h"

// The portfolio of cheques and promissory notes, kept in this machine's database together with
// the cash entry booked when a paper is collected or paid. A client machine is not offered the
// portfolio (its persons and books are the office's), so every write is refused there.
class CekSenetOperations {
public:
    struct Portfolio {
        QList<CekSenet> papers;     // by due date, earliest first
        QList<CashBook> bankBooks;  // bank accounts only, oldest first
    };
    static QCoro::Task<Portfolio> portfolio();

    // A new paper in the portfolio; yields it with its id. Refuses an amount not above 0.
    static QCoro::Task<CekSenet> add(CekSenet paper);
    // The new status and book of a stored paper. The first change into collected (or paid)
    // with a book books its amount there ("Çek/senet tahsilatı" or "Çek/senet ödemesi") in the
    // same transaction; lines "Kasa geliri/gideri eklendi", then "Gelir/Gider eklendi". A
    // failure leaves the paper as it was. Yields the stored paper.
    static QCoro::Task<CekSenet> changeStatus(qint64 paperId, CekSenetDurumu status,
                                              std::optional<qint64> bookId);
    // The paper and the entry booked for it.
    static QCoro::Task<> deletePaper(qint64 paperId);
};
