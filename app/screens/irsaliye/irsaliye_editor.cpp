/*
 * Builds the form for one waybill and turns its fields back into a record to store. The
 * constructor lays out the fields, fills them from the stored waybill if there is one, and then
 * loads the persons and projects to choose from. The direction decides which persons are offered,
 * so changing it clears the person and fills the list again. Saving depends on a person being
 * chosen; write() then stores what formIrsaliye() gathers and passes the stored record on through
 * saved.
 */
#include "screens/irsaliye/irsaliye_editor.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/irsaliye_operations.h"
#include "providers/app_state.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/choice_unread.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/link_choice.h"

namespace {

// The limits given to the date row. The last day is 1 January 2100, not the end of that year.
const QDate kIrsaliyeFirstDay(2015, 1, 1);
const QDate kIrsaliyeLastDay(2100, 1, 1);

// The role text a person must carry to be offered for this direction; fillPersons compares it with
// Employee::role letter for letter.
QString roleFor(IrsaliyeYon yon)
{
    return yon == IrsaliyeYon::alis ? QStringLiteral("tedarikci") : QStringLiteral("musteri");
}

}  // namespace

IrsaliyeEditor::IrsaliyeEditor(AppState& state, std::optional<Irsaliye> irsaliye, QWidget* parent)
    : EditorPage(QStringLiteral("irsaliyeEditor"), parent),
      m_state(state),
      m_irsaliye(std::move(irsaliye))
{
    // Never dirty: leaving the form asks nothing.
    QVBoxLayout* column = buildForm(
        {m_irsaliye ? QStringLiteral("İrsaliyeyi Düzenle") : QStringLiteral("Yeni İrsaliye")});
    QWidget* page = formPage();

    m_yonChips = addChoiceChips(column,
                                {{int(IrsaliyeYon::alis), QStringLiteral("Alış (tedarikçiden)")},
                                 {int(IrsaliyeYon::satis), QStringLiteral("Satış (müşteriye)")}},
                                QStringLiteral("irsaliyeYon_"),
                                [this](int yon) { chooseDirection(IrsaliyeYon(yon)); });

    // Created without a text, because fillPersons words it as supplier or customer by the
    // direction.
    m_personLabel = namedLabel(QStringLiteral("irsaliyePersonLabel"), page);
    column->addWidget(m_personLabel);
    m_person = new LinkChoice(QStringLiteral("irsaliyePersonChoice"), page);
    column->addWidget(m_person);
    connect(m_person, &LinkChoice::picked, this, &IrsaliyeEditor::syncSave);

    m_project = addOptionalChoice(column, page, QStringLiteral("İlgili Proje (opsiyonel)"),
                                  "irsaliyeProjectChoice");

    m_number =
        addLabelledLine(column, page, QStringLiteral("İrsaliye No (opsiyonel)"), "irsaliyeNoField");

    m_date = addDayRow(column, {.name = QStringLiteral("irsaliyeDateRow"),
                                .label = QStringLiteral("Tarih: "),
                                .dayText = &TurkishFormat::formatBriefDate,
                                .first = kIrsaliyeFirstDay,
                                .last = kIrsaliyeLastDay});

    m_icerik = addLabelledTextBox(column, QStringLiteral("Ne sevk edildi (opsiyonel)"),
                                  QStringLiteral("irsaliyeIcerikField"), 2);
    m_icerik->setPlaceholderText(QStringLiteral("ör. 5 palet çimento, 200 metre kablo"));

    m_note = addLabelledTextBox(column, QStringLiteral("Not (opsiyonel)"),
                                QStringLiteral("irsaliyeNoteField"), 2);
    finishForm();

    // The stored direction and person must be in place before fillPersons runs below, since it
    // reads m_yon for the label, the role and the empty text.
    if (m_irsaliye) {
        m_number->setText(m_irsaliye->irsaliyeNo);
        m_icerik->setPlainText(m_irsaliye->icerik);
        m_note->setPlainText(m_irsaliye->note);
        m_yon = m_irsaliye->yon;
        // A person whose role no longer fits the direction stays the waybill's, by name.
        m_person->setStored(m_irsaliye->employeeId, m_state.employees(), &Employee::fullName);
        m_project->setStored(m_irsaliye->projectId);
    }
    // A new waybill is dated now, time of day included.
    m_date->setValue(m_irsaliye ? m_irsaliye->date : Clock::nowMs());
    // The chips' ids are the numeric values of IrsaliyeYon, which is why the direction can be used
    // to look up its button.
    m_yonChips->button(static_cast<int>(m_yon))->setChecked(true);
    // Set before fillPersons, which ends in syncSave and so needs the condition to be known.
    saveNeeds([this] { return personId().has_value(); });
    fillPersons();
    // A failed read keeps only "—" and says so at the choice.
    offerChoices(m_project, IrsaliyeOperations::projects(), &Project::name, kProjectsUnread);
}

// Checks the chip as well, so a call from code leaves the form in the same state as a click. The
// person is dropped because one picked as a supplier does not fit a list of customers, and the
// other way round.
void IrsaliyeEditor::chooseDirection(IrsaliyeYon yon)
{
    m_yon = yon;
    m_yonChips->button(static_cast<int>(yon))->setChecked(true);
    m_person->setStored(std::nullopt);
    fillPersons();
}

// Words the label and offers the persons whose role fits m_yon, with a text for the case that none
// is stored. Any change of m_yon has to be followed by this call, or the label and the list would
// still belong to the other direction.
void IrsaliyeEditor::fillPersons()
{
    m_personLabel->setText(m_yon == IrsaliyeYon::alis ? QStringLiteral("Tedarikçi *")
                                                      : QStringLiteral("Müşteri *"));
    const QString role = roleFor(m_yon);
    offerPersons(
        m_person, m_state, [&role](const Employee& person) { return person.role == role; },
        m_yon == IrsaliyeYon::alis ? QStringLiteral("Kayıtlı tedarikçi yok")
                                   : QStringLiteral("Kayıtlı müşteri yok"));
    // The choice may have changed without a pick by the user, so the save button is brought up to
    // date here too.
    syncSave();
}

std::optional<qint64> IrsaliyeEditor::personId() const
{
    return m_person->chosenId();
}

// Gathers the fields into a record without changing the form. What the form does not show, namely
// the id, the invoiced mark and the creation time, is carried over from the stored waybill; a new
// one gets no id, no mark and the present time.
Irsaliye IrsaliyeEditor::formIrsaliye() const
{
    Irsaliye irsaliye;
    irsaliye.id = m_irsaliye ? m_irsaliye->id : std::nullopt;
    irsaliye.yon = m_yon;
    // 0 stands for no person. The save condition asks for a person, but this method can also be
    // called while none is chosen.
    irsaliye.employeeId = personId().value_or(0);
    irsaliye.projectId = m_project->chosenId();
    irsaliye.irsaliyeNo = m_number->text().trimmed();
    irsaliye.date = *m_date->value();
    irsaliye.icerik = m_icerik->toPlainText().trimmed();
    irsaliye.faturalandi = m_irsaliye && m_irsaliye->faturalandi;
    irsaliye.note = m_note->toPlainText().trimmed();
    irsaliye.createdAt = m_irsaliye ? m_irsaliye->createdAt : Clock::nowMs();
    return irsaliye;
}

QCoro::Task<bool> IrsaliyeEditor::write()
{
    // The listener gets the record handed to the callback, not the one read from the form, which
    // for a new waybill has no id.
    return storeTelling(IrsaliyeOperations::save(formIrsaliye()),
                        [this](const Irsaliye& stored) { emit saved(stored); });
}
