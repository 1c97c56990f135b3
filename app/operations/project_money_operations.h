#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "engine/stok_rezervasyon_sonucu.h"
#include "models/cash_book.h"
#include "models/fatura.h"
#include "models/proje_butce_kalemi.h"
#include "models/project.h"

// The money of one project's page: its budget lines and percentages, its invoices and their
// collections, the invoice PDF and the end reminder. Everything is this machine's database;
// on a client, whose projects are the office's, every write is refused.
class ProjectMoneyOperations {
public:
    // Stores a new line (no id) or rewrites a stored one; yields it with its id. A line needs
    // a description and a quantity above 0.
    static QCoro::Task<ProjeButceKalemi> saveButceKalemi(ProjeButceKalemi kalem);
    static QCoro::Task<> deleteButceKalemi(qint64 id);
    // Whether the stock covers `requested` of the material beside what the other live
    // projects plan; this project's own lines are left out.
    static QCoro::Task<StokRezervasyonSonucu> stokYeterliligi(qint64 malzemeId, qint64 projectId,
                                                              double requested);

    // Writes the page's held project whole (its percentages and watch settings).
    static QCoro::Task<> saveProject(Project project);
    // Brings the project's end reminder in line with the stored settings.
    static QCoro::Task<> scheduleReminder(Project project);

    // Stores the invoice and, when the project has a customer, the customer's debt; yields it
    // with its id. The amount must be above 0.
    static QCoro::Task<Fatura> addFatura(Fatura fatura);
    // The invoice and its debt; its collections stay on the account without the link.
    static QCoro::Task<> deleteFatura(qint64 id);
    // This machine's cash and bank books, by name.
    static QCoro::Task<QList<CashBook>> cashBooks();
    // A collection from the project's customer on `fatura`: on the account alone, or as an
    // income into `bookId` linked to the account. Refused without a customer.
    static QCoro::Task<> addTahsilat(Fatura fatura, std::optional<qint64> customerId, double amount,
                                     QString note, std::optional<qint64> bookId);
    // The printable invoice for `customer` and `projectName`, `collected` of it paid.
    static QCoro::Task<QByteArray> faturaPdf(Fatura fatura, QString customer, QString projectName,
                                             double collected);
};
