/*
 * Edits one quote, new or stored, and keeps the amount in step with the quote's lines. The
 * constructor builds the fields, fills them and only then watches them; a stored quote next reads
 * its lines, a new one restores its draft. As long as there are lines, their total is the amount
 * and the field is locked. Each return from the lines page reads them again. On saving, validate
 * and write both compute the amount from the same source, lines or field.
 */
#include "screens/teklif/teklif_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/teklif_operations.h"
#include "providers/app_state.h"
#include "screens/teklif/teklif_kalemleri_screen.h"
#include "services/teklif_amounts.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/money.h"
#include "utils/turkish_format.h"
#include "widgets/draft_editor.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kNoteLines = 3;

}  // namespace

TeklifEditor::TeklifEditor(AppState& state, std::optional<Teklif> teklif, QWidget* parent)
    : EditorPage(QStringLiteral("teklifEditor"), parent),
      m_state(state),
      m_teklif(std::move(teklif))
{
    QVBoxLayout* column = buildForm(
        {.title = m_teklif ? QStringLiteral("Teklifi Düzenle") : QStringLiteral("Yeni Teklif"),
         .barSaveName = QStringLiteral("teklifSaveTop"),
         .footSave = true,
         .footSaveName = QStringLiteral("teklifSave")});
    // A draft is kept for a new quote only. The callbacks touch fields that buildFields has yet to
    // create, so they must not run before it.
    keepDraft(
        kDraftKey, !m_teklif, [this] { return collectDraft(); },
        [this](const QJsonObject& draft) { applyDraft(draft); }, [this] { resetForm(); });
    buildFields(column);
    finishForm();

    if (m_teklif) {
        m_amount->setAmount(m_teklif->amount);
        m_note->setPlainText(m_teklif->note);
        setCustomer(m_teklif->customerId);
        setStatus(m_teklif->status);
        m_date->setValue(m_teklif->date);
        m_valid->setValue(m_teklif->validUntil);
    } else {
        // Defaults go in before the draft is restored, so a customer or status the draft lacks
        // keeps its default.
        resetForm();
    }
    // Filled first, watched from here on: only the user's typing counts as a change.
    draft()->watch(m_amount);
    draft()->watch(m_note);
    if (m_teklif) {
        loadKalemler();
    } else {
        restoreDraft();
    }
}

void TeklifEditor::buildFields(QVBoxLayout* column)
{
    const auto& theme = AppTheme::current();
    QWidget* page = formPage();

    m_customer = addLabelledChoice(column, page, QStringLiteral("Müşteri *"), "teklifCustomer");
    // Persons without an id are left out, since a quote refers to its customer by id.
    offerPersons(m_customer, m_state, [](const Employee& person) {
        return person.role == QLatin1String("musteri") && person.id;
    });
    connect(m_customer, &LinkChoice::picked, this, [this] { draft()->optionChanged(); });
    m_amount = MoneyField::addLabelled(column, page, QStringLiteral("Tutar *"),
                                       QStringLiteral("teklifAmount"));
    m_amountHelp = hintLabel(QStringLiteral("Kalemlerin toplamından hesaplanıyor"), page,
                             QStringLiteral("teklifAmountHelp"));
    m_amountHelp->hide();
    column->addWidget(m_amountHelp);

    // A new quote has no id for lines to hang on and gets no card, hence the null check in
    // showKalemler.
    if (m_teklif) {
        m_linesCard =
            DayRow::makeCard(QStringLiteral("list_alt"), QStringLiteral("teklifLinesCard"), page);
        m_linesCard->setLayoutDirection(Qt::LeftToRight);
        connect(m_linesCard, &QPushButton::clicked, this, &TeklifEditor::openKalemler);
        column->addWidget(m_linesCard);
        // Needs the amount field and its hint, both made above; called here so the card has a text
        // before the lines are read.
        showKalemler();
    }

    const DayRow::Spec day{.name = QStringLiteral("teklifDateCard"),
                           .label = QStringLiteral("Teklif tarihi: "),
                           .dayText = &TurkishFormat::formatShortDate,
                           .clearTip = QStringLiteral("Temizle"),
                           .first = DayRow::formFirstDay(),
                           .last = DayRow::formLastDay(),
                           .card = true};
    m_date = addDayRow(column, day);
    // Starts as a copy of the first row's settings, so both share day format and limits; just the
    // validity can be emptied again.
    DayRow::Spec valid = day;
    valid.name = QStringLiteral("teklifValidCard");
    valid.icon = QStringLiteral("event_available");
    valid.label = QStringLiteral("Geçerlilik: ");
    valid.emptyText = QStringLiteral("Geçerlilik tarihi (opsiyonel)");
    valid.clear = DayRow::Clear::crossWhenSet;
    valid.clearName = QStringLiteral("teklifValidClear");
    m_valid = addDayRow(column, std::move(valid));
    for (DayRow* row : {m_date, m_valid}) {
        connect(row, &DayRow::picked, this, [this] { draft()->optionChanged(); });
    }
    connect(m_valid, &DayRow::cleared, this, [this] { draft()->optionChanged(); });

    auto* statusTitle = fontLabel(QStringLiteral("Durum"), theme.titleMedium(), page);
    column->addWidget(statusTitle);
    QList<std::pair<int, QString>> statuses;
    // The status values double as chip ids and must run from 0 without a gap; setStatus and
    // applyDraft count on the same numbering.
    for (int id = 0; id < kTeklifDurumuCount; ++id) {
        statuses.append({id, teklifDurumuLabel(static_cast<TeklifDurumu>(id))});
    }
    m_statusChips =
        addChoiceChips(column, statuses, QStringLiteral("teklifStatus_"), [this](int id) {
            setStatus(static_cast<TeklifDurumu>(id));
            // Reported here and not in setStatus, which also fills the form and must not mark it
            // as changed then.
            draft()->optionChanged();
        });

    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("teklifNote"), kNoteLines, 20);
}

void TeklifEditor::setCustomer(std::optional<qint64> id)
{
    // A customer who is no longer a "musteri" stays the quote's, under their name.
    m_customer->setStored(id, m_state.employees(), &Employee::fullName);
}

void TeklifEditor::setStatus(TeklifDurumu status)
{
    // The member is what gets saved and drafted, and the chip merely shows it; a status without a
    // chip is kept all the same.
    m_status = status;
    if (QAbstractButton* chip = m_statusChips->button(static_cast<int>(status))) {
        chip->setChecked(true);
    }
}

// Cuts the chosen moment back to the start of its local day: 15:30 becomes 00:00 of that date. No
// chosen day stays none. Both the draft and the saved quote take the value from here.
std::optional<qint64> TeklifEditor::validUntil() const
{
    const std::optional<qint64> ms = m_valid->value();
    return ms ? std::optional<qint64>(
                    QDateTime::fromMSecsSinceEpoch(*ms).date().startOfDay().toMSecsSinceEpoch())
              : std::nullopt;
}

QCoro::Task<> TeklifEditor::loadKalemler()
{
    if (!m_teklif || !m_teklif->id) {
        co_return;
    }
    // The page may be closed while the read is under way, so no member may be touched after the
    // await until this pointer has been checked.
    const QPointer<QWidget> self(this);
    QList<TeklifKalemi> kalemler;
    // Whatever is thrown is handled here, as no caller awaits this task. The message is built
    // inside the handler, where std::current_exception still holds the error.
    try {
        kalemler = co_await TeklifOperations::kalemler(*m_teklif->id);
    } catch (...) {
        // Lines not read may still be there: the stored amount stays and cannot be typed over.
        if (self) {
            m_kalemlerUnread = true;
            showKalemler();
            // A read that fails at once does so before the page is in its window: the snack
            // waits for it.
            SnackBar::show(this, QStringLiteral("Kalemler okunamadı: ") +
                                     friendlyError(std::current_exception()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Lifts the lock left by an earlier failed read.
    m_kalemlerUnread = false;
    m_kalemler = std::move(kalemler);
    // Without lines the amount is left as it stands: after the last line is deleted, the former
    // total remains and can be typed over again.
    if (!m_kalemler.isEmpty()) {
        const QString sum =
            TurkishFormat::fieldText(Money::lira(TeklifAmounts::toplamKurus(m_kalemler)));
        // An equal total is not a change, so opening a quote whose amount already matches its
        // lines does not mark it as edited.
        if (sum != m_amount->text()) {
            m_amount->setText(sum);
            draft()->changed();
        }
    }
    showKalemler();
}

void TeklifEditor::showKalemler()
{
    // Typing is allowed only when the lines are known and there are none. Every change to the
    // lines or the unread flag has to be followed by this call.
    m_amount->setEnabled(!kalemBazli() && !m_kalemlerUnread);
    m_amountHelp->setVisible(kalemBazli());
    if (!m_linesCard) {
        return;
    }
    if (m_kalemlerUnread) {
        m_linesCard->setText(QStringLiteral("Kalemler okunamadı"));
    } else {
        m_linesCard->setText(kalemBazli() ? QStringLiteral("Kalemler (%1)").arg(m_kalemler.size())
                                          : QStringLiteral("Kalem eklenmedi — tutar elle girilir"));
    }
}

void TeklifEditor::openKalemler()
{
    if (!m_teklif || !m_teklif->id) {
        return;
    }
    // No page may come back, and then there is nothing to wait for. With this editor as the
    // connection's context, no reload runs once the editor is gone.
    if (auto* page = PageStack::pushNew<TeklifKalemleriScreen>(this, *m_teklif->id)) {
        // The lines page carries out its waiting deletions as it goes, before this reads the
        // lines.
        connect(page, &QObject::destroyed, this, [this] { loadKalemler(); });
    }
}

bool TeklifEditor::validate()
{
    if (!m_customer->chosenId()) {
        // Without the persons there is none to choose: the reason, not a request to choose.
        return FormErrors::refuse(
            this, m_state.personsUnread().value_or(QStringLiteral("Müşteri seçilmeli.")),
            {m_customer});
    }
    // With lines the amount is their total; a typed one is rounded to kuruş once, here.
    const qint64 kurus =
        kalemBazli() ? TeklifAmounts::toplamKurus(m_kalemler) : m_amount->kurus().value_or(0);
    // One test covers an empty or unreadable field, which counts as 0, a negative amount and one
    // too large to store. With lines the card is marked instead of the field, since the lines are
    // where the user can correct the total.
    if (kurus <= 0 || !Money::fits(kurus)) {
        return FormErrors::refuse(this, QStringLiteral("Geçerli bir tutar gir."),
                                  {kalemBazli() ? static_cast<QWidget*>(m_linesCard) : m_amount});
    }
    return true;
}

QCoro::Task<bool> TeklifEditor::write()
{
    // Starting from the stored quote keeps what the form does not show, such as the id and the
    // creation time; a new quote gets its creation time here.
    Teklif quote = m_teklif.value_or(Teklif());
    if (!m_teklif) {
        quote.createdAt = Clock::nowMs();
    }
    // The zeros standing in for a missing customer or amount are values validate refuses, so it
    // has to pass before this runs.
    quote.customerId = m_customer->chosenId().value_or(0);
    quote.amount = Money::lira(kalemBazli() ? TeklifAmounts::toplamKurus(m_kalemler)
                                            : m_amount->kurus().value_or(0));
    quote.date = m_date->value().value_or(0);
    quote.validUntil = validUntil();
    quote.status = m_status;
    quote.note = m_note->toPlainText().trimmed();
    return storeTelling(TeklifOperations::save(quote), [this](const Teklif&) { emit saved(); });
}

QJsonObject TeklifEditor::collectDraft() const
{
    // Kept as typed, not as a number, so a half-written amount comes back unchanged.
    return {{QStringLiteral("amount"), m_amount->text()},
            {QStringLiteral("note"), m_note->toPlainText()},
            {QStringLiteral("customerId"), DraftEditor::jsonOf(m_customer->chosenId())},
            {QStringLiteral("status"), static_cast<int>(m_status)},
            {QStringLiteral("date"), m_date->value().value_or(0)},
            {QStringLiteral("validUntil"), DraftEditor::jsonOf(validUntil())}};
}

void TeklifEditor::applyDraft(const QJsonObject& draft)
{
    m_amount->setText(draft.value(QStringLiteral("amount")).toString());
    m_note->setPlainText(draft.value(QStringLiteral("note")).toString());
    if (const std::optional<qint64> id =
            DraftEditor::integerOf(draft, QStringLiteral("customerId"))) {
        setCustomer(id);
    }
    const std::optional<qint64> status = DraftEditor::integerOf(draft, QStringLiteral("status"));
    // The number is checked before the cast: a draft with a status outside the known range leaves
    // the present one in place.
    if (status && *status >= 0 && *status < kTeklifDurumuCount) {
        setStatus(static_cast<TeklifDurumu>(*status));
    }
    DraftEditor::applyDays(draft, {{"date", m_date}, {"validUntil", m_valid}});
}

// Serves both as the start of a new quote and as the reset handed to keepDraft: dated now,
// pending, with no customer and no validity.
void TeklifEditor::resetForm()
{
    m_amount->clear();
    m_note->clear();
    setCustomer(std::nullopt);
    setStatus(TeklifDurumu::beklemede);
    m_date->setValue(Clock::nowMs());
    m_valid->setValue(std::nullopt);
}
