/*
 * Records a new purchase invoice and then leads on to its material lines. The constructor builds
 * the form and starts loadRefs(), which fills the project and waybill choices once they have been
 * read. On saving, validate() judges the amount, write() stores what record() collects, and
 * afterSave() opens the lines of the stored invoice. m_stored carries the record from write() to
 * afterSave(), so the two depend on that order.
 */
#include "screens/purchasing/alis_faturasi_editor.h"

#include <QDateTime>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "screens/purchasing/purchasing_form.h"
#include "utils/clock.h"
#include "utils/money.h"
#include "widgets/choice_unread.h"
#include "widgets/form_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/page_stack.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/write_feedback.h"
#include "widgets/labelled_field.h"

AlisFaturasiEditor::AlisFaturasiEditor(AppState& state, QWidget* parent)
    : EditorPage(QStringLiteral("alisFaturasiEditor"), parent)
{
    QVBoxLayout* column = buildForm({.title = QStringLiteral("Yeni Alış Faturası"),
                                     .barSaveName = QStringLiteral("alisFaturaSave")});
    QWidget* page = formPage();

    m_supplier =
        addLabelledChoice(column, page, QStringLiteral("Tedarikçi *"), "alisFaturaSupplier");
    // "Kaydet" waits for a supplier: the choice says so.
    offerPersons(m_supplier, state, &PurchasingForm::isSupplier,
                 QStringLiteral("Kayıtlı tedarikçi yok"));
    // Choosing a supplier is not typing, so the state of the save button has to be refreshed from
    // here.
    connect(m_supplier, &QComboBox::currentIndexChanged, this, &AlisFaturasiEditor::syncSave);

    m_project = addOptionalChoice(column, page, QStringLiteral("İlgili Proje (opsiyonel)"),
                                  "alisFaturaProject");
    // Keeps the surrounding box as well as the choice, because loadRefs() hides the two together
    // when there is no waybill to link.
    std::tie(m_waybillBox, m_waybill) = PurchasingForm::addBoxedOptional(
        column, page, QStringLiteral("İlgili İrsaliye (opsiyonel)"), "alisFaturaWaybill");

    m_number =
        addLabelledLine(column, page, QStringLiteral("Fatura No (opsiyonel)"), "alisFaturaNo");
    m_amount = MoneyField::addLabelled(column, page, QStringLiteral("Tutar *"),
                                       QStringLiteral("alisFaturaAmount"));
    m_amountError = PurchasingForm::addError(column, page, "alisFaturaAmountError");

    // A new invoice is dated now, time of day included.
    m_date = addDayRow(
        column, PurchasingForm::dayCard("alisFaturaDateCard", QStringLiteral("calendar_today"),
                                        QStringLiteral("Fatura tarihi: ")));
    // The date must have a value from the start: the due row's emptyShown below dereferences it
    // without a check.
    m_date->setValue(Clock::nowMs());
    // The shared card description is adapted before the row is built from it: unlike the invoice
    // date, the due day may stay empty and can be cleared. Its starting day is looked up when
    // needed, so it follows a changed invoice date.
    DayRow::Spec due = PurchasingForm::dayCard("alisFaturaDueCard", QStringLiteral("event_busy"),
                                               QStringLiteral("Vade: "));
    due.emptyText = QStringLiteral("Ödeme vadesi seç (opsiyonel)");
    due.clear = DayRow::Clear::crossWhenSet;
    due.clearName = QStringLiteral("alisFaturaDueClear");
    // An unset due day is picked from the invoice's day.
    due.emptyShown = [this] { return QDateTime::fromMSecsSinceEpoch(*m_date->value()).date(); };
    m_due = addDayRow(column, std::move(due));

    // Two lines high.
    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("alisFaturaNote"), 2, 24);
    finishForm();

    // Only typing counts as a change; choices and dates do not.
    armGuardOnTyping({m_number, m_amount, m_note});
    // "Kaydet" stays off until a supplier is chosen.
    saveNeeds([this] { return m_supplier->chosenId().has_value(); });
    // Runs after all the fields exist, since its callback writes to them; the form is already
    // complete while the choices are being read.
    loadRefs();
}

// The callback receives null when the choices could not be read. The two fields are then left
// without offers, each paired with its own unread text, and the invoice can still be entered.
QCoro::Task<> AlisFaturasiEditor::loadRefs()
{
    return readChoices<AlisFaturasiOperations::EditorChoices>(
        AlisFaturasiOperations::editorChoices(),
        {{m_project, kProjectsUnread}, {m_waybill, kDocumentsUnread}},
        [this](const AlisFaturasiOperations::EditorChoices* choices) {
            if (choices) {
                m_project->offer(choices->projects, &Project::name);
                m_waybill->offer(choices->waybills, [](const Irsaliye& waybill) {
                    return PurchasingForm::numberOrDay(waybill.irsaliyeNo, waybill.date);
                });
            }
            // Hidden only when the read worked and found no waybills. After a failed read the box
            // stays visible, so its unread text can be seen.
            m_waybillBox->setVisible(!choices || m_waybill->hasEntries());
            m_choicesRead = true;
        });
}

// The supplier falls back to 0 only without a choice, a state in which the save button is off.
// `amount` is in lira; createdAt is the moment of saving, while the invoice date is the one in the
// form. Links and due date stay unset when not chosen.
AlisFaturasi AlisFaturasiEditor::record(double amount) const
{
    AlisFaturasi fatura(m_supplier->chosenId().value_or(0), amount, m_date->value().value_or(0));
    fatura.projectId = m_project->chosenId();
    fatura.irsaliyeId = m_waybill->chosenId();
    fatura.faturaNo = m_number->text().trimmed();
    fatura.dueDate = m_due->value();
    fatura.note = m_note->toPlainText().trimmed();
    fatura.createdAt = Clock::nowMs();
    return fatura;
}

// An accepted amount passes an empty text to the label, which removes the message of an earlier
// attempt. A refused one is also scrolled into view.
bool AlisFaturasiEditor::validate()
{
    const std::optional<QString> refused = m_amount->reading().message;
    FormDialog::showRefusal(m_amountError, refused.value_or(QString()));
    if (refused) {
        FormErrors::revealFirst({m_amount});
    }
    return !refused;
}

// Needs validate() to have passed, because the kuruş value is dereferenced without a check. An
// entry of 85025 kuruş goes into the record as 850.25 lira.
QCoro::Task<bool> AlisFaturasiEditor::write()
{
    return storeTelling(
        AlisFaturasiOperations::save(record(Money::lira(*m_amount->reading().kurus))),
        [this](const AlisFaturasi& stored) {
            // Set before the signal goes out, so m_stored is already current for whoever reacts to
            // it and for afterSave().
            m_stored = stored;
            emit saved(stored);
        });
}

void AlisFaturasiEditor::afterSave()
{
    // The input is stored by now, so closing the page later must not ask about unsaved changes.
    guard()->setDirty(false);
    // The editor stays underneath and closes when this screen is destroyed. The zero timer puts
    // that off until the event loop runs again, so the page is not closed in the middle of the
    // other's destruction; with the editor as context, nothing runs if it has gone first.
    auto* lines = new AlisFaturasiKalemleriScreen(m_stored);
    // Leaving the lines leaves the editor too.
    connect(lines, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [this] { guard()->closePage(); }); });
    PageStack::pushOver(this, lines);
}
