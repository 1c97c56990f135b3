#include "screens/cari/cari_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "utils/turkish_format.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/money_field.h"

namespace {

constexpr int kInvoiceTitleChars = 40;

std::optional<qint64> chosenId(const LinkChoice* box)
{
    return box ? box->chosenId() : std::nullopt;
}

}  // namespace

QString CariEntryDialog::title(CariHareketTuru tur, bool customer)
{
    if (tur == CariHareketTuru::borc) {
        return QStringLiteral("Yeni Borç");
    }
    return customer ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
}

CariEntryDialog::CariEntryDialog(CariHareketTuru tur, bool customer, const Choices& choices,
                                 QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("cariEntryDialog"));
    setMinimumWidth(380);
    QVBoxLayout* column = startForm(title(tur, customer), "dialogTitle", Look::Compact);
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("cariAmount"));
    m_note = addLine(QStringLiteral("Açıklama"), "cariNote");

    if (!choices.projects.isEmpty()) {
        m_project = addChoice(QStringLiteral("Projeye bağla (opsiyonel)"), "cariProject");
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(choices.projects, &Project::name);
    }
    if (tur == CariHareketTuru::odeme && !choices.books.isEmpty()) {
        m_book = addChoice((customer ? QStringLiteral("Tahsilatın") : QStringLiteral("Ödemenin")) +
                               QStringLiteral(" yattığı/çıktığı kasa (opsiyonel)"),
                           "cariBook");
        m_book->setNoneText(QStringLiteral("— sadece cari, kasaya işlenmesin —"));
        m_book->offer(choices.books, &CashBook::name);
    }
    if (tur == CariHareketTuru::borc) {
        auto* row = new QHBoxLayout;
        m_dueRow = dayButton(this, QStringLiteral("cariDueRow"));
        m_dueAdd = new QLabel(QStringLiteral("Ekle"), this);
        m_dueAdd->setObjectName(QStringLiteral("cariDueAdd"));
        m_dueClear = headToolButton(QStringLiteral("cariDueClear"), QStringLiteral("close"), {},
                                    this, {}, 16);
        row->addWidget(m_dueRow, 1);
        row->addWidget(m_dueAdd);
        row->addWidget(m_dueClear);
        column->addLayout(row);
        connect(m_dueRow, &QPushButton::clicked, this, &CariEntryDialog::pickDue);
        connect(m_dueClear, &QToolButton::clicked, this, [this] {
            m_due.reset();
            showDue();
        });
        showDue();
        if (!choices.invoices.isEmpty()) {
            m_invoice = addChoice(QStringLiteral("İlişkili fatura (opsiyonel)"), "cariInvoice");
            m_invoice->setNoneText(QStringLiteral("—"));
            m_invoice->offer(choices.invoices, [](const DocumentRecord& invoice) {
                QString text = invoice.title.isEmpty() ? invoice.docType : invoice.title;
                if (text.size() > kInvoiceTitleChars) {
                    text = text.left(kInvoiceTitleChars - 1) + QStringLiteral("…");
                }
                return text;
            });
        }
    }
    addAnswers("cariSave");
    m_amount->setFocus();
}

void CariEntryDialog::pickDue()
{
    if (const std::optional<QDate> picked = pickDay(m_due.value_or(QDate::currentDate()))) {
        m_due = picked;
        showDue();
    }
}

void CariEntryDialog::showDue()
{
    m_dueRow->setText(m_due ? QStringLiteral("Vade: ") +
                                  TurkishFormat::formatLongDate(m_due->startOfDay())
                            : QStringLiteral("Vade yok"));
    m_dueAdd->setVisible(!m_due);
    m_dueClear->setVisible(m_due.has_value());
}

void CariEntryDialog::check()
{
    checkMoney(m_amount);
}

double CariEntryDialog::amount() const
{
    return m_amount->amount();
}

QString CariEntryDialog::note() const
{
    return m_note->text().trimmed();
}

std::optional<qint64> CariEntryDialog::invoiceId() const
{
    return chosenId(m_invoice);
}

std::optional<qint64> CariEntryDialog::projectId() const
{
    return chosenId(m_project);
}

std::optional<qint64> CariEntryDialog::bookId() const
{
    return chosenId(m_book);
}
