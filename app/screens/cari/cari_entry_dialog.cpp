/*
 * Builds the form for one account movement, choosing its fields from the kind of movement and from
 * which choice lists have entries. Optional fields that do not apply are never created and their
 * pointers stay null, so the getters answer nullopt for them instead of failing. The caller reads
 * the values through those getters, while check() has the amount validated.
 */
#include "screens/cari/cari_entry_dialog.h"

#include <QVBoxLayout>

#include "widgets/day_row.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

namespace {

constexpr int kInvoiceTitleChars = 40;

// Treats a field that was not created like one where nothing was chosen.
std::optional<qint64> chosenId(const LinkChoice* box)
{
    return box ? box->chosenId() : std::nullopt;
}

}  // namespace

// The role matters only for payments: a debt has the same title for customers and suppliers.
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
    // startForm supplies the column that the amount field is added to, so it comes before the
    // fields.
    QVBoxLayout* column = startForm(title(tur, customer), "dialogTitle", Look::Compact);
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("cariAmount"));
    m_note = addLine(QStringLiteral("Açıklama"), "cariNote");

    // Offered for debts and payments alike, as long as there is a project to link.
    if (!choices.projects.isEmpty()) {
        m_project = addChoice(QStringLiteral("Projeye bağla (opsiyonel)"), "cariProject");
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(choices.projects, &Project::name);
    }
    // A debt moves no cash, so the book is asked for payments only, and only when one exists.
    if (tur == CariHareketTuru::odeme && !choices.books.isEmpty()) {
        m_book = addChoice((customer ? QStringLiteral("Tahsilatın") : QStringLiteral("Ödemenin")) +
                               QStringLiteral(" yattığı/çıktığı kasa (opsiyonel)"),
                           "cariBook");
        // Leaving this entry chosen makes bookId() nullopt, which records the payment on the
        // account alone.
        m_book->setNoneText(QStringLiteral("— sadece cari, kasaya işlenmesin —"));
        m_book->offer(choices.books, &CashBook::name);
    }
    if (tur == CariHareketTuru::borc) {
        // The due date starts unset. While it is empty, today is what the row passes as the day to
        // show.
        m_due = addDayRow({.name = QStringLiteral("cariDueRow"),
                           .label = QStringLiteral("Vade: "),
                           .emptyText = QStringLiteral("Vade yok"),
                           .clear = DayRow::Clear::crossWhenSet,
                           .clearName = QStringLiteral("cariDueClear"),
                           .emptyShown = [] { return QDate::currentDate(); },
                           .slim = true,
                           .emptyNote = QStringLiteral("Ekle"),
                           .emptyNoteName = QStringLiteral("cariDueAdd"),
                           .crossSize = 16});
        if (!choices.invoices.isEmpty()) {
            m_invoice = addChoice(QStringLiteral("İlişkili fatura (opsiyonel)"), "cariInvoice");
            m_invoice->setNoneText(QStringLiteral("—"));
            m_invoice->offer(choices.invoices, [](const DocumentRecord& invoice) {
                // An invoice without a title is listed by its document type, so its entry is not
                // blank.
                QString text = invoice.title.isEmpty() ? invoice.docType : invoice.title;
                if (text.size() > kInvoiceTitleChars) {
                    // A title of 45 characters becomes its first 39 plus the ellipsis, 40 in all;
                    // one of exactly 40 stays whole.
                    text = text.left(kInvoiceTitleChars - 1) + QStringLiteral("…");
                }
                return text;
            });
        }
    }
    addAnswers("cariSave");
    m_amount->setFocus();
}

std::optional<qint64> CariEntryDialog::due() const
{
    // Null for payments, which have no due row, and for debts whose day is not set.
    return m_due ? m_due->value() : std::nullopt;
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
    // A note of spaces alone comes back as an empty string.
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
