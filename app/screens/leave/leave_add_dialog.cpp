/*
 * Asks for the type, the first and last day and an optional note of a new leave for one person.
 * The chips set m_type, the day span holds both days and calls refresh() on a change, and record()
 * puts the result together. Saving is possible only while both days are set.
 */
#include "screens/leave/leave_add_dialog.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/day_key.h"
#include "utils/turkish_format.h"
#include "widgets/day_span.h"

LeaveAddDialog::LeaveAddDialog(qint64 personId, QWidget* parent)
    : FormDialog(parent), m_personId(personId)
{
    setObjectName(QStringLiteral("leaveAddDialog"));
    setMinimumWidth(480);
    QVBoxLayout* column = startForm(QStringLiteral("Yeni İzin"));
    column->setSpacing(10);

    m_types = addChips(LeaveTypes::labels(), QStringLiteral("leaveType_"));
    // Checking a button from code does not emit idClicked, so this shows the preset type without
    // calling setType.
    m_types->button(int(m_type))->setChecked(true);
    connect(m_types, &QButtonGroup::idClicked, this,
            [this](int id) { setType(static_cast<LeaveType>(id)); });

    m_days = new DaySpan(
        this, column,
        {.startName = QStringLiteral("leaveStartButton"),
         .endName = QStringLiteral("leaveEndButton"),
         .dayText =
             [](const QDate& day) { return TurkishFormat::formatLongDate(day.startOfDay()); }},
        [this](const QDate& shown, const QDate& first) { return pickDay(shown, first); });
    connect(m_days, &DaySpan::changed, this, &LeaveAddDialog::refresh);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("leaveNoteField"));
    m_note->setPlaceholderText(QStringLiteral("Not (opsiyonel)"));
    column->addWidget(m_note);

    m_save = addAnswers("leaveSaveButton");
    // Sets the button's first state, which can only be done once addAnswers has returned it.
    refresh();
}

// Serves chip clicks and calls from code alike; checking the chip again after a click changes
// nothing.
void LeaveAddDialog::setType(LeaveType type)
{
    m_type = type;
    m_types->button(int(type))->setChecked(true);
}

void LeaveAddDialog::setStartDay(const QDate& day)
{
    m_days->setStart(day);
}

void LeaveAddDialog::setEndDay(const QDate& day)
{
    m_days->setEnd(day);
}

void LeaveAddDialog::refresh()
{
    // There is no button to enable until the form has been fully built.
    if (m_save) {
        m_save->setEnabled(m_days->start() && m_days->end());
    }
}

// Gives nothing while either day is missing, the same condition that keeps the save button
// disabled. The days are stored as day keys and the note without surrounding spaces, so a note of
// spaces becomes empty.
std::optional<LeaveRecord> LeaveAddDialog::record() const
{
    if (!m_days->start() || !m_days->end()) {
        return std::nullopt;
    }
    return LeaveRecord(m_personId, m_type, DayKey::of(*m_days->start()), DayKey::of(*m_days->end()),
                       m_note->text().trimmed());
}
