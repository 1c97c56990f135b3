/*
 * Binds the recurring rules to a card list and turns each user action into a write followed by a
 * fresh read. The constructor builds the table model, then the frame that paints it, then the hint
 * about unposted rules. Reading goes through load(), which fills model and hint from one listing.
 * The menu, the add button and a tapped card lead to the coroutines below. They hand their write
 * to a shared helper together with load(), so the model's rows are replaced by a read and not
 * patched in place.
 */
#include "screens/recurring/recurring_rules_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "operations/recurring_rule_operations.h"
#include "screens/recurring/recurring_rule_dialog.h"
#include "services/recurring_rule_list.h"
#include "theme/material_shades.h"
#include "utils/turkish_format.h"
#include "widgets/hint_label.h"
#include "widgets/tile_painter.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

// Money coming in points down in green, money going out points up in red. The detail column uses
// the same two shades for active rules, so change them together.
QPixmap ruleBadge(bool income)
{
    return TilePainter::keptLeadBadge(
        income ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"),
        income ? Shade::green700 : Shade::red500);
}

}  // namespace

// The books are taken by value and moved into m_books, so the page keeps its own list. That list
// is not read again here: it serves the detail texts and each dialog for the life of the page.
RecurringRulesScreen::RecurringRulesScreen(QList<CashBook> books, QWidget* parent)
    : ShellPage(QStringLiteral("Tekrarlayan İşlemler"), parent), m_books(std::move(books))
{
    setObjectName(QStringLiteral("recurringRulesScreen"));
    // The cell functions run when the model is asked for data, long after this constructor. The
    // detail column therefore captures `this` and looks the books up in m_books at that time.
    m_model = new RecordTableModel<RecurringRule>(
        {{QStringLiteral("Açıklama"),
          [](const RecurringRule& rule) { return rule.description; },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [](const RecurringRule& rule) { return QVariant(ruleBadge(rule.isIncome)); },
          [](const RecurringRule& rule) {
              // An empty variant gives an active rule no colour of its own; only a switched-off
              // rule is greyed.
              return rule.active ? QVariant() : QVariant(Shade::grey500);
          }},
         {QStringLiteral("Ayrıntı"),
          [this](const RecurringRule& rule) { return RecurringRuleList::subtitle(rule, m_books); },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          {},
          [](const RecurringRule& rule) {
              // The inactive test comes first, so a switched-off income rule is grey and not
              // green.
              return QVariant(!rule.active    ? Shade::grey500
                              : rule.isIncome ? Shade::green700
                                              : Shade::red500);
          }},
         {QStringLiteral("Tutar"),
          [](const RecurringRule& rule) { return TurkishFormat::formatMoney(rule.amount); },
          {},
          Qt::AlignRight | Qt::AlignVCenter}},
        this);

    // The callbacks handed over here reach back into this page, and load() itself uses m_frame.
    // None of them may run before this assignment is done.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         // The cards keep clear of the edges and of the floating button under the last one.
         .margins = {16, 4, 16, 80},
         .failure = {.name = QStringLiteral("rulesError"),
                     .title = QStringLiteral("Kurallar okunamadı")},
         // The engine marks a rule when it posts, at any load of the app state; a book that
         // comes or goes decides whether a rule is held up by a missing one.
         .tables = {QStringLiteral("recurring_rules"), QStringLiteral("cash_books")},
         .load = [this] { load(); },
         .listName = QStringLiteral("rulesList"),
         .emptyIcon = QStringLiteral("repeat"),
         .emptyTitle = QStringLiteral("Henüz tekrarlayan işlem yok"),
         .emptyText = QStringLiteral(
             "Kira, maaş gibi her ay aynı tutarda tekrar eden işlemleri buradan tanımla "
             "— uygulama her açıldığında vadesi gelen kuralları otomatik olarak Kasa'ya "
             "işler."),
         .emptyName = QStringLiteral("rulesEmpty"),
         .add = [this] { addOrEdit(std::nullopt); },
         .addText = QStringLiteral("Yeni Kural"),
         .addName = QStringLiteral("rule-add-fab"),
         .firstText = QStringLiteral("İlk kuralı ekle"),
         .firstName = QStringLiteral("firstRuleButton"),
         .actionsNeedRead = true,
         .emptyOutsideMargins = true,
         .addKey = false});
    // Above the cards, so that a rule that did not post is not found only by its missing entry.
    m_unposted =
        hintLabel(QString(), m_frame->body()->content(), QStringLiteral("rulesUnpostedHint"));
    m_unposted->setContentsMargins(4, 4, 4, 8);
    // Hidden until a read brings unposted rules; showUnposted() is what turns it on and off.
    m_unposted->hide();
    m_frame->column()->addWidget(m_unposted);
    m_frame->paintsCardsWithMenu<RecurringRule>(
        QStringLiteral("ruleMenu"), [this](const RecurringRule& rule) { return menuOf(rule); });
    // Opening a card does the same as "Düzenle" in its menu.
    m_frame->opensWith<RecurringRule>([this](const RecurringRule& rule) { addOrEdit(rule); });
    // Called last, when the hint, the card painter and the open action are all in place.
    m_frame->finish();
}

QCoro::Task<> RecurringRulesScreen::load()
{
    // Rules and unposted notes come out of the same listing, so the hint matches the cards below
    // it. Only listing.rules is moved from; listing.unposted is still whole when it is read on the
    // next line.
    co_await m_frame->read<RecurringRuleOperations::Listing>(
        RecurringRuleOperations::listing(), [this](RecurringRuleOperations::Listing listing) {
            m_model->setRows(std::move(listing.rules));
            showUnposted(listing.unposted);
        });
}

void RecurringRulesScreen::showUnposted(const QStringList& unposted)
{
    QStringList lines;
    // Each entry becomes one line with the advice appended: two entries give two lines with one
    // break between them. No entries give an empty text, and the label is hidden so that it takes
    // no room above the cards.
    for (const QString& rule : unposted) {
        lines << rule + QStringLiteral(" Kuralı düzenleyip bir kasa seçin.");
    }
    m_unposted->setText(lines.join(QLatin1Char('\n')));
    m_unposted->setVisible(!lines.isEmpty());
}

// Each action captures its own copy of the rule, because it runs after this method has returned
// and the reference may no longer be valid. The copy also fixes what the toggle will do: the label
// and the later write both go by the state seen when the menu was built.
QList<PopupAction> RecurringRulesScreen::menuOf(const RecurringRule& rule)
{
    return {{QStringLiteral("Düzenle"), QStringLiteral("ruleEditAction"),
             [this, rule] { addOrEdit(rule); }},
            {rule.active ? QStringLiteral("Pasif Yap") : QStringLiteral("Aktif Yap"),
             QStringLiteral("ruleToggleAction"), [this, rule] { toggleActive(rule); }},
            {QStringLiteral("Sil"), QStringLiteral("ruleDeleteAction"),
             [this, rule] { deleteRule(rule); }}};
}

// The rule is a by-value parameter so that it lives in the coroutine's frame; a reference could
// dangle once the coroutine is suspended on the dialog.
QCoro::Task<> RecurringRulesScreen::addOrEdit(std::optional<RecurringRule> rule)
{
    auto* dialog = new RecurringRuleDialog(m_books, rule, this);
    // Whether a rule was given decides the write: edit for an existing one, add for none. The
    // record is taken from the dialog through the lambda, when the helper asks for it, and not at
    // this point.
    co_await addOrEditFromDialogThenReload<RecurringRule, RecurringRule>(
        this, dialog, rule.has_value(), [dialog] { return std::optional(dialog->record()); },
        &RecurringRuleOperations::edit, &RecurringRuleOperations::add, [this] { return load(); });
}

// Writes the opposite of the state in the copy it was given: a rule shown as active is stored as
// inactive. A rule without an id is sent as id 0.
QCoro::Task<> RecurringRulesScreen::toggleActive(RecurringRule rule)
{
    co_await writeThenLoad(RecurringRuleOperations::setActive(rule.id.value_or(0), !rule.active));
}

// Not a coroutine itself: it has no co_await and returns the helper's task. Its parameter does not
// outlive the call, so the write lambda copies the id instead of referring to the rule.
QCoro::Task<> RecurringRulesScreen::deleteRule(RecurringRule rule)
{
    return confirmThenReload(
        this,
        {rule.description + QStringLiteral(" silinsin mi?"),
         QStringLiteral("Bu kural silinecek. Daha önce oluşturulmuş "
                        "kasa hareketleri etkilenmez."),
         QStringLiteral("Sil"), true},
        [id = rule.id.value_or(0)] { return RecurringRuleOperations::deleteRule(id); },
        [this] { return load(); });
}

// The task is taken by value and moved on, since a QCoro task cannot be copied.
QCoro::Task<> RecurringRulesScreen::writeThenLoad(QCoro::Task<> write)
{
    // A failed write changed nothing: the list stays as it was.
    return writeThenReload(this, std::move(write), [this] { return load(); });
}
