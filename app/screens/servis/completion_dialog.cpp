/*
 * Asks how a finished job is billed: the labour fee, the way of payment and, for cash, the book
 * that takes the money. Each change of the fee or the payment runs refresh(), which rewrites the
 * total and shows or hides the book. Confirming goes through check(), which looks only at the fee,
 * and result() then reads the answer straight from the widgets, so the dialog must still exist
 * when it is called.
 */
#include "screens/servis/completion_dialog.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

CompletionDialog::CompletionDialog(double partsTotal, bool underWarranty,
                                   const QList<CashBook>& books, QWidget* parent)
    : FormDialog(parent), m_partsTotal(partsTotal)
{
    setObjectName(QStringLiteral("completionDialog"));
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column =
        startForm(QStringLiteral("Tamamla ve Faturala"), "dialogTitle", Look::Medium);
    if (underWarranty) {
        auto* warning =
            wrappedLabel(QStringLiteral("Bu ekipman hâlâ garanti kapsamında — işçilik "
                                        "ücreti almadan önce garanti şartlarını kontrol "
                                        "edin."),
                         this, QStringLiteral("completionWarranty"));
        warning->setStyleSheet(QStringLiteral(
            "QLabel { background: #FFF8E1; color: #E65100; border-radius: 8px; padding: 8px; }"));
        column->addWidget(warning);
    }
    column->addWidget(new QLabel(
        QStringLiteral("Parça toplamı: ") + TurkishFormat::formatMoney(partsTotal), this));
    // Any sign: a negative fee is the completion rule's to refuse, in its own words.
    m_labour = addMoney(QStringLiteral("İşçilik ücreti"), "completionLabour",
                        {Validators::AmountSign::Any, true});
    // A readable number from the start, so the first total is the parts alone.
    m_labour->setText(QStringLiteral("0"));
    m_labour->setMessageLabel(
        addMessageFor(m_labour, "completionLabourError", nullptr, MessageLook::Wrapped));
    m_total = namedLabel(QStringLiteral("completionTotal"), theme.font(15, 700), this);
    column->addWidget(m_total);

    // The chip ids are the enum's own values, which lets refresh() compare checkedId() with them
    // and result() cast it straight back.
    m_payment =
        addChips({{QStringLiteral("Nakit"), QStringLiteral("payNakit"), int(SatisOdemeTuru::nakit)},
                  {QStringLiteral("Veresiye"), QStringLiteral("payVeresiye"),
                   int(SatisOdemeTuru::veresiye)}},
                 int(SatisOdemeTuru::nakit));
    m_bookLabel = new QLabel(QStringLiteral("Kasa"), this);
    column->addWidget(m_bookLabel);
    m_book = new LinkChoice(QStringLiteral("completionBook"), this);
    m_book->offer(books, &CashBook::name);
    // The first book is preselected; an empty list has no index 0 to select.
    if (m_book->count() > 0) {
        m_book->setCurrentIndex(0);
    }
    column->addWidget(m_book);
    addAnswers("completionConfirm", QStringLiteral("Onayla"));

    connect(m_labour, &QLineEdit::textChanged, this, &CompletionDialog::refresh);
    connect(m_payment, &QButtonGroup::idClicked, this, &CompletionDialog::refresh);
    // No signal has fired yet, so the first total and the book's visibility are set by hand. It
    // must come last, because refresh() uses the total, the payment chips, the book and its label.
    refresh();
}

double CompletionDialog::labour() const
{
    return m_labour->amount();
}

void CompletionDialog::refresh()
{
    // Both amounts become whole kuruş before they are added, so no floating-point remainder
    // reaches the total: 249.90 and 100 add up as 24990 + 10000 = 34990 kuruş.
    m_total->setText(
        QStringLiteral("Toplam: ") +
        TurkishFormat::formatKurus(Money::add(Money::kurus(m_partsTotal), Money::kurus(labour()))));
    const bool cash = m_payment->checkedId() == int(SatisOdemeTuru::nakit);
    m_book->setVisible(cash);
    m_bookLabel->setVisible(cash);
}

void CompletionDialog::check()
{
    checkMoney(m_labour);
}

CompletionDialog::Result CompletionDialog::result() const
{
    Result result;
    result.iscilikUcreti = labour();
    result.odemeTuru = SatisOdemeTuru(m_payment->checkedId());
    // On "Veresiye" the book stays empty even if one was selected before the payment was switched,
    // because hiding the field does not clear it.
    if (result.odemeTuru == SatisOdemeTuru::nakit) {
        result.cashBookId = m_book->chosenId();
    }
    return result;
}
