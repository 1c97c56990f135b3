#pragma once

#include <QList>

#include <optional>

#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "widgets/cut_corner_dialog.h"

class LinkChoice;
class QButtonGroup;
class QLabel;

// The status of one paper, titled with its amount: four chips, and while "Tahsil Edildi" (or
// "Ödendi") is chosen and a bank account exists, the account the money went into or came from.
class CekSenetStatusDialog : public CutCornerDialog {
    Q_OBJECT
public:
    CekSenetStatusDialog(const CekSenet& paper, const QList<CashBook>& bankBooks,
                         QWidget* parent = nullptr);

    CekSenetDurumu status() const { return m_status; }
    // The account chosen, the stored one until another is picked; none for "—".
    std::optional<qint64> bookId() const;

private:
    void setStatus(CekSenetDurumu status);

    CekSenetDurumu m_status;
    QLabel* m_bookLabel;
    LinkChoice* m_book;
    bool m_hasBooks;
};
