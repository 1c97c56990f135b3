#include "screens/cari/cari_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

constexpr int kInvoiceTitleChars = 40;

std::optional<qint64> chosenId(const LinkChoice* box)
{
    return box ? box->chosenId() : std::nullopt;
}

LinkChoice* choice(const QString& name, const QString& none, QWidget* parent)
{
    auto* box = new LinkChoice(name, parent);
    box->setNoneText(none);
    return box;
}

}  // namespace

QString CariEntryDialog::title(CariHareketTuru tur, bool customer)
{
    if (tur == CariHareketTuru::borc) {
        return QStringLiteral("Yeni Borç");
    }
    return customer ? QStringLiteral("Tahsilat") : QStringLiteral("Ödeme");
}

CariEntryDialog::~CariEntryDialog() = default;

CariEntryDialog::CariEntryDialog(CariHareketTuru tur, bool customer, const Choices& choices,
                                 QWidget* parent)
    : CutCornerDialog(parent), m_tur(tur)
{
    setObjectName(QStringLiteral("cariEntryDialog"));
    setWindowTitle(title(tur, customer));
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    addDialogHeading(column, this);
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("cariAmount"));

    column->addWidget(new QLabel(QStringLiteral("Açıklama"), this));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("cariNote"));
    column->addWidget(m_note);

    if (!choices.projects.isEmpty()) {
        column->addWidget(new QLabel(QStringLiteral("Projeye bağla (opsiyonel)"), this));
        m_project = choice(QStringLiteral("cariProject"), QStringLiteral("—"), this);
        m_project->offer(choices.projects, &Project::name);
        column->addWidget(m_project);
    }
    if (tur == CariHareketTuru::odeme && !choices.books.isEmpty()) {
        column->addWidget(
            new QLabel((customer ? QStringLiteral("Tahsilatın") : QStringLiteral("Ödemenin")) +
                           QStringLiteral(" yattığı/çıktığı kasa (opsiyonel)"),
                       this));
        m_book = choice(QStringLiteral("cariBook"),
                        QStringLiteral("— sadece cari, kasaya işlenmesin —"), this);
        m_book->offer(choices.books, &CashBook::name);
        column->addWidget(m_book);
    }
    if (tur == CariHareketTuru::borc) {
        auto* row = new QHBoxLayout;
        m_dueRow = dayButton(this, QStringLiteral("cariDueRow"));
        m_dueAdd = new QLabel(QStringLiteral("Ekle"), this);
        m_dueAdd->setObjectName(QStringLiteral("cariDueAdd"));
        m_dueClear = new QToolButton(this);
        m_dueClear->setObjectName(QStringLiteral("cariDueClear"));
        m_dueClear->setIcon(
            MaterialIcons::icon(QStringLiteral("close"), palette().text().color(), 16));
        m_dueClear->setAutoRaise(true);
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
            column->addWidget(new QLabel(QStringLiteral("İlişkili fatura (opsiyonel)"), this));
            m_invoice = choice(QStringLiteral("cariInvoice"), QStringLiteral("—"), this);
            m_invoice->offer(choices.invoices, [](const DocumentRecord& invoice) {
                QString text = invoice.title.isEmpty() ? invoice.docType : invoice.title;
                if (text.size() > kInvoiceTitleChars) {
                    text = text.left(kInvoiceTitleChars - 1) + QStringLiteral("…");
                }
                return text;
            });
            column->addWidget(m_invoice);
        }
    }
    addAnswerRow(column, QStringLiteral("Kaydet"), "cariSave");
    m_amount->setFocus();
}

void CariEntryDialog::pickDue()
{
    if (const std::optional<QDate> picked = askDay(this, m_due.value_or(QDate::currentDate()))) {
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

void CariEntryDialog::accept()
{
    if (!m_amount->check()) {
        return;
    }
    CutCornerDialog::accept();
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
