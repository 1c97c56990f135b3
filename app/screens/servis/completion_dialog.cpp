#include "screens/servis/completion_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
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
        auto* warning = new QLabel(QStringLiteral("Bu ekipman hâlâ garanti kapsamında — işçilik "
                                                  "ücreti almadan önce garanti şartlarını kontrol "
                                                  "edin."),
                                   this);
        warning->setObjectName(QStringLiteral("completionWarranty"));
        warning->setWordWrap(true);
        warning->setStyleSheet(QStringLiteral(
            "QLabel { background: #FFF8E1; color: #E65100; border-radius: 8px; padding: 8px; }"));
        column->addWidget(warning);
    }
    column->addWidget(new QLabel(
        QStringLiteral("Parça toplamı: ") + TurkishFormat::formatMoney(partsTotal), this));
    column->addWidget(new QLabel(QStringLiteral("İşçilik ücreti"), this));
    // Any sign: a negative fee is the completion rule's to refuse, in its own words.
    m_labour = new MoneyField(QStringLiteral("completionLabour"),
                              {Validators::AmountSign::Any, true}, this);
    m_labour->setText(QStringLiteral("0"));
    column->addWidget(m_labour);
    m_labour->setMessageLabel(
        addMessageFor(m_labour, "completionLabourError", nullptr, MessageLook::Wrapped));
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("completionTotal"));
    m_total->setFont(theme.font(15, 700));
    column->addWidget(m_total);

    auto* segments = new QHBoxLayout;
    m_payment = new QButtonGroup(this);
    m_payment->setExclusive(true);
    for (const SatisOdemeTuru kind : {SatisOdemeTuru::nakit, SatisOdemeTuru::veresiye}) {
        const bool cash = kind == SatisOdemeTuru::nakit;
        auto* segment =
            new QPushButton(cash ? QStringLiteral("Nakit") : QStringLiteral("Veresiye"), this);
        segment->setObjectName(cash ? QStringLiteral("payNakit") : QStringLiteral("payVeresiye"));
        segment->setCheckable(true);
        segment->setChecked(cash);
        segment->setProperty("variant", QStringLiteral("chip"));
        m_payment->addButton(segment, int(kind));
        segments->addWidget(segment);
    }
    segments->addStretch();
    column->addLayout(segments);
    m_bookLabel = new QLabel(QStringLiteral("Kasa"), this);
    column->addWidget(m_bookLabel);
    m_book = new LinkChoice(QStringLiteral("completionBook"), this);
    m_book->offer(books, &CashBook::name);
    if (m_book->count() > 0) {
        m_book->setCurrentIndex(0);
    }
    column->addWidget(m_book);
    addAnswers("completionConfirm", QStringLiteral("Onayla"));

    connect(m_labour, &QLineEdit::textChanged, this, &CompletionDialog::refresh);
    connect(m_payment, &QButtonGroup::idClicked, this, &CompletionDialog::refresh);
    refresh();
}

double CompletionDialog::labour() const
{
    return m_labour->amount();
}

void CompletionDialog::refresh()
{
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
    if (result.odemeTuru == SatisOdemeTuru::nakit) {
        result.cashBookId = m_book->chosenId();
    }
    return result;
}
