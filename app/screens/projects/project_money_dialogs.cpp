/*
 * Asks for a budget line, a percentage, a number of days, an invoice or a received payment, with
 * one dialog for each. The constructors build the form from top to bottom, add the answer row last
 * and put the focus where typing starts. check() refuses input that cannot be used, and the
 * accessors read the fields at the moment they are called. Nothing is stored here: the caller
 * takes the values and does the saving.
 */
#include "screens/projects/project_money_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "engine/project_money_rules.h"
#include "screens/projects/project_page_parts.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/day_row.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"

// The base dialog builds the fields from the line and the object names passed to it. m_line keeps
// the whole original record, or a default one for a new line, as the base that record() writes the
// typed values into.
ButceKalemiDialog::ButceKalemiDialog(const std::optional<ProjeButceKalemi>& existing,
                                     QList<StokMalzeme> materials, QWidget* parent)
    : MaterialLineDialog(
          lineOf(existing), std::move(materials),
          {"butceMaterial", "butceDescription", "butceQuantity", "butceUnit", "butceUnitCost",
           "butceUnitCostError", "butceSave", MessageLook::SmallWrapped},
          {Validators::AmountSign::NotNegative, true}, parent),
      m_line(existing.value_or(ProjeButceKalemi()))
{
    setObjectName(QStringLiteral("butceKalemiDialog"));
    description()->setFocus();
}

ProjeButceKalemi ButceKalemiDialog::record() const
{
    // A stored material the stock no longer lists stays the line's, and with it the line's
    // place in the other projects' reservations.
    return typedInto(m_line);
}

YuzdeDialog::YuzdeDialog(const QString& title, std::optional<double> current, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("yuzdeDialog"));
    setMinimumWidth(400);
    QVBoxLayout* column = startForm(title);
    column->addWidget(new QLabel(QStringLiteral("Yüzde"), this));
    auto* row = new QHBoxLayout;
    // An unset percentage opens as an empty field rather than as 0, so the two stay apart.
    m_field = new QLineEdit(current ? ProjectMoneyRules::plainNumber(*current) : QString(), this);
    m_field->setObjectName(QStringLiteral("yuzdeField"));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    row->addWidget(m_field, 1);
    row->addWidget(new QLabel(QStringLiteral("%"), this));
    column->addLayout(row);
    m_error = addMessageFor(m_field, "yuzdeFieldError", nullptr, MessageLook::SmallWrapped);
    addAnswers("yuzdeSave");
    m_field->setFocus();
}

std::optional<double> YuzdeDialog::value() const
{
    return TurkishFormat::parseAmount(m_field->text());
}

// A blank field is let through, so a percentage can be left out. Text such as "abc" is refused,
// because it is not blank and yet gives no value.
void YuzdeDialog::check()
{
    refuseIf(!m_field->text().trimmed().isEmpty() && !value(), m_field, m_error,
             QStringLiteral("Geçerli bir yüzde girin"));
}

GunSayisiDialog::GunSayisiDialog(const QString& title, qint64 current, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("gunSayisiDialog"));
    setMinimumWidth(400);
    startForm(title);
    m_field = addLine(QStringLiteral("Gün"), "gunField", QString::number(current));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    m_error = addMessageFor(m_field, "gunFieldError", nullptr, MessageLook::SmallWrapped);
    addAnswers("gunSave");
    m_field->setFocus();
}

std::optional<qint64> GunSayisiDialog::value() const
{
    // Uses the same bounds as check(); the two must change together, or a number could pass there
    // and be read differently here.
    return Validators::readWholeNumber(m_field->text(), 1, kMostDays).value;
}

void GunSayisiDialog::check()
{
    const Validators::WholeReading days =
        Validators::readWholeNumber(m_field->text(), 1, kMostDays);
    // Only a number above kMostDays is refused. Other input closes the dialog too, and the caller
    // sees it through value().
    refuseIf(days.aboveRange, m_field, m_error, days.message.value_or(QString()));
}

// The list is moved into m_hakedisler, so the body must use the member and not the emptied
// parameter.
FaturaDialog::FaturaDialog(qint64 projectId, QList<Hakedis> hakedisler, QWidget* parent)
    : FormDialog(parent), m_projectId(projectId), m_hakedisler(std::move(hakedisler))
{
    setObjectName(QStringLiteral("faturaDialog"));
    setMinimumWidth(400);
    QVBoxLayout* column = startForm(QStringLiteral("Fatura Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("faturaAmount"));
    m_day = ProjectPageParts::addDayButton(column, this, "faturaDate");
    // With nothing to link to, the drop-down is not built, and record() has to test the pointer
    // before using it.
    if (!m_hakedisler.isEmpty()) {
        m_hakedis = addChoice(QStringLiteral("İlişkili hakediş (opsiyonel)"), "faturaHakedis");
        m_hakedis->setNoneText(QStringLiteral("—"));
        // Entries are labelled by amount alone. Two of the same amount look alike in the list, but
        // the choice is returned by id.
        m_hakedis->offer(m_hakedisler, [](const Hakedis& hakedis) {
            return TurkishFormat::formatMoney(hakedis.amount);
        });
    }
    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "faturaNote");
    addAnswers("faturaSave");
    m_amount->setFocus();
}

// A new Fatura is built on each call. Its hakedisId is left at the default when there was no list
// to choose from.
Fatura FaturaDialog::record() const
{
    Fatura fatura(m_projectId, m_amount->amount(), m_day->value().value_or(0));
    if (m_hakedis) {
        fatura.hakedisId = m_hakedis->chosenId();
    }
    fatura.note = m_note->text().trimmed();
    return fatura;
}

void FaturaDialog::check()
{
    // Only the amount is checked; the note and the linked record are optional.
    checkMoney(m_amount);
}

TahsilatDialog::TahsilatDialog(QList<CashBook> books, QWidget* parent)
    : FormDialog(parent), m_books(std::move(books))
{
    setObjectName(QStringLiteral("tahsilatDialog"));
    setMinimumWidth(400);
    QVBoxLayout* column = startForm(QStringLiteral("Tahsilat Ekle"));
    m_amount =
        MoneyField::addTo(column, this, QStringLiteral("Tutar"), QStringLiteral("tahsilatAmount"));
    m_note = addLine(QStringLiteral("Not (opsiyonel)"), "tahsilatNote");
    // Without cash books the question is dropped altogether, and m_book must then be null for
    // bookId() to work.
    if (!m_books.isEmpty()) {
        m_book = addChoice(QStringLiteral("Tahsilatın yattığı kasa (opsiyonel)"), "tahsilatBook");
        m_book->setNoneText(QStringLiteral("— sadece cari, kasaya işlenmesin —"));
        m_book->offer(m_books, &CashBook::name);
    }
    addAnswers("tahsilatSave");
    m_amount->setFocus();
}

double TahsilatDialog::amount() const
{
    return m_amount->amount();
}

QString TahsilatDialog::note() const
{
    return m_note->text().trimmed();
}

// None means that the payment is not to be entered in a cash book. It is returned both when the
// user chose so and when there was no book to offer, and the caller cannot tell these apart.
std::optional<qint64> TahsilatDialog::bookId() const
{
    return m_book ? m_book->chosenId() : std::nullopt;
}

void TahsilatDialog::check()
{
    // The note and the cash book may stay empty, so the amount is the only field that can hold the
    // dialog open.
    checkMoney(m_amount);
}
