#pragma once

#include <QList>

#include <optional>

#include "models/cash_book.h"
#include "models/satis.h"
#include "widgets/form_dialog.h"

class LinkChoice;
class MoneyField;
class QButtonGroup;
class QLabel;

// "Tamamla ve Faturala": the labour fee over the parts total, cash into a book ("Nakit") or
// the customer's account ("Veresiye"). It refuses only a labour text that is no number (rather
// than billing it as 0); the page checks the answer.
class CompletionDialog : public FormDialog {
    Q_OBJECT
public:
    struct Result {
        double iscilikUcreti = 0;
        SatisOdemeTuru odemeTuru = SatisOdemeTuru::nakit;
        std::optional<qint64> cashBookId;
    };

    // `books` are the cash books a cash payment may go into.
    CompletionDialog(double partsTotal, bool underWarranty, const QList<CashBook>& books,
                     QWidget* parent = nullptr);

    Result result() const;

protected:
    void check() override;

private:
    double labour() const;
    void refresh();

    double m_partsTotal;
    MoneyField* m_labour;
    QLabel* m_total;
    QButtonGroup* m_payment;
    LinkChoice* m_book;
    QLabel* m_bookLabel;
};
