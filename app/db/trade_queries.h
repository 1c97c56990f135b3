#pragma once

#include <QList>
#include <QString>

#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/fatura.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"

class DatabaseHelper;
class SqlTransaction;

// Quotes and their lines, project invoices, purchase invoices and their lines, waybills and
// quick sales, with the money and stock rows they make.
class TradeQueries {
public:
    explicit TradeQueries(DatabaseHelper& helper) : m_helper(helper) {}
    TradeQueries(const TradeQueries&) = delete;
    TradeQueries& operator=(const TradeQueries&) = delete;

    QList<Teklif> getTeklifler();
    // Both store the amount rounded to whole kuruş.
    Teklif insertTeklif(const Teklif& teklif);
    int updateTeklif(const Teklif& teklif);
    // Removes the quote with its lines; a project made from it stays.
    void deleteTeklif(qint64 id);
    QList<TeklifKalemi> getTeklifKalemleri(qint64 teklifId);
    TeklifKalemi insertTeklifKalemi(const TeklifKalemi& kalem);
    int updateTeklifKalemi(const TeklifKalemi& kalem);
    void deleteTeklifKalemi(qint64 id);
    // Makes a live project for the quote's customer, links the quote to it and turns the
    // quote's lines into unit-price items in order, in one transaction. `teklif` becomes the
    // stored quote with its link. Throws RecordGoneError for a quote that is gone, StateError
    // for one already linked to a project.
    Project convertTeklifToProject(const QString& projectName, Teklif& teklif);
    QList<Fatura> getFaturalarByProject(qint64 projectId);
    // Stores the invoice and, when its project has a customer, the customer's debt.
    Fatura insertFatura(const Fatura& fatura);
    // Removes the invoice and its debt; collections booked against it stay, unlinked.
    void deleteFatura(qint64 id);
    QList<AlisFaturasi> getAlisFaturalari();
    // Books the supplier's debt and stores the invoice with it in one transaction, then logs
    // "Cari borç eklendi". Yields the invoice with its id and `cariHareketId`.
    AlisFaturasi insertAlisFaturasi(const AlisFaturasi& fatura);
    // As insertAlisFaturasi, with the invoice's lines (each given the new invoice's id) and
    // their materials' cost prices in the same transaction: a line that cannot be stored
    // leaves nothing of the invoice behind.
    AlisFaturasi saveAlisFaturasiWithKalemler(const AlisFaturasi& fatura,
                                              const QList<AlisFaturasiKalemi>& kalemler);
    // Removes the invoice, its lines and its debt in one transaction, then logs the debt's
    // deletion. Cost prices set by its lines stay.
    void deleteAlisFaturasi(qint64 id);
    QList<AlisFaturasiKalemi> getAlisFaturasiKalemleri(qint64 alisFaturasiId);
    // Line writes copy the line's unit price, when it is not 0, into its material's cost price.
    AlisFaturasiKalemi insertAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem);
    int updateAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem);
    void deleteAlisFaturasiKalemi(qint64 id);
    QList<Irsaliye> getIrsaliyeler();
    Irsaliye insertIrsaliye(const Irsaliye& irsaliye);
    int updateIrsaliye(const Irsaliye& irsaliye);
    // Sets the invoiced mark alone, keeping every other field as stored; yields the stored row.
    Irsaliye markIrsaliyeFaturalandi(qint64 id, bool faturalandi);
    void deleteIrsaliye(qint64 id);
    QList<Satis> getSatislar();
    // Stores the sale, its lines, one stock exit per line and either a cash income (nakit) or
    // a customer debt (veresiye) in one transaction, then logs "Hızlı Satış tamamlandı".
    // A cash sale needs a book and a sale on account a customer; without one nothing is stored.
    Satis insertSatis(const Satis& satis, const QList<SatisKalemi>& kalemler);
    // Removes the sale, its lines, its stock exits and its money row in one transaction, then
    // logs the deletion of the money row.
    void deleteSatis(qint64 id);

private:
    // A project's deletion removes its invoices with the same row work.
    friend class ProjectQueries;

    // Row work inside the caller's open transaction `open`, once an invoice is gone: its debt
    // goes, collections booked against it stay without the link.
    void releaseFaturaMovements(const SqlTransaction& open, qint64 faturaId);
    // Row work inside the caller's open transaction `open`: the supplier's debt, then the
    // invoice pointing at it. Yields the invoice with its id and `cariHareketId`.
    AlisFaturasi storeAlisFaturasi(const SqlTransaction& open, const AlisFaturasi& fatura);
    // "Cari borç eklendi" for a stored purchase invoice.
    void logAlisFaturasiDebt(const AlisFaturasi& fatura);
    // The material of a purchase line takes the line's unit price as its cost price; a line
    // priced 0 leaves it as it was.
    void syncCostPrice(const AlisFaturasiKalemi& kalem);

    DatabaseHelper& m_helper;
};
