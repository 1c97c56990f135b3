#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/cari_hareket.h"
#include "models/employee.h"

// "Cari Ekstre: <name>": debts, payments and the balance of one current account, worded for
// a customer ("Tahsilat", "Alacak") or for anyone else ("Ödeme", "Borç").
class CariStatement {
public:
    struct Totals {
        double debts = 0;
        double payments = 0;
        double balance() const { return debts - payments; }
    };
    struct Words {
        QString collection;
        QString balance;
    };

    static QByteArray build(const ReportLetterhead& letterhead, const Employee& person,
                            const QList<CariHareket>& movements);

    static Totals summarize(const QList<CariHareket>& movements);
    static Words wordsFor(const QString& role, double balance);
    // One row; `balance` is the running balance after the movement, `now` the build's moment.
    static QList<PdfCell> rowFor(const CariHareket& movement, double balance,
                                 const QString& collectionWord, const QDateTime& now);
};
