#pragma once

#include <QWidget>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/receipt.h"

class FloatingActionButton;
class ListPageBody;
class ReceiptGridModel;
class ReceiptGridView;

// The "Fişler" tab of a book: its photographed receipts and invoices in a grid, newest first.
// A receipt is only kept; it changes no balance. They are read from the office on a client,
// which only looks at them and opens them; this machine adds, changes and deletes its own.
class ReceiptsView : public QWidget {
    Q_OBJECT
public:
    static inline const QString kDeleteKeyPrefix = QStringLiteral("receipt_");

    explicit ReceiptsView(CashBook book, QWidget* parent = nullptr);

    bool isLoading() const;
    ReceiptGridModel* model() const { return m_model; }
    ReceiptGridView* grid() const { return m_grid; }

    QCoro::Task<> load();
    // "Fiş / fatura çek" or "Galeriden seç", then the image picker, then the copy is filed.
    QCoro::Task<> addReceipt();
    // The sheet of one receipt: "Aç"; off a client also "Not / tarih düzenle" and "Sil".
    void showActions(const Receipt& receipt);
    QCoro::Task<> openReceipt(Receipt receipt);
    QCoro::Task<> editReceipt(Receipt receipt);
    // Takes the receipt out of the grid; the row and its picture go after the grace period
    // unless "Geri Al" puts it back at the end.
    void deleteReceipt(qint64 receiptId);

private:
    // Reads the pictures the cards still lack, one after the other, until a newer read starts.
    QCoro::Task<> loadPictures();
    void showState();

    CashBook m_book;
    bool m_writable;
    ListPageBody* m_body;
    ReceiptGridView* m_grid;
    ReceiptGridModel* m_model;
    FloatingActionButton* m_add = nullptr;
    bool m_readingPictures = false;
};
