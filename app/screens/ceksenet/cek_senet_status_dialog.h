#pragma once

#include <QList>

#include <optional>

#include "models/cash_book.h"
#include "models/cek_senet.h"
#include "widgets/form_dialog.h"

class LinkChoice;

// The status of one paper, titled with its amount: four chips, and while "Tahsil Edildi" (or
// "Ödendi") is chosen and a bank account exists, the account the money went into or came from.
class CekSenetStatusDialog : public FormDialog {
    Q_OBJECT
public:
    CekSenetStatusDialog(const CekSenet& paper, const QList<CashBook>& bankBooks,
                         QWidget* parent = nullptr);

    CekSenetDurumu status() const { return m_status; }
    // The account chosen, the stored one until another is picked; none for "—".
    std::optional<qint64> bookId() const;

private:
    // Nothing typed here can be refused.
    void check() override {}
    void setStatus(CekSenetDurumu status);

    CekSenetDurumu m_status;
    Section m_bookPart;
    LinkChoice* m_book;
    bool m_hasBooks;
};
