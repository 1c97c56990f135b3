#include "screens/leave/leave_add_dialog.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/turkish_format.h"
#include "widgets/variant_button.h"

namespace {

QString leaveDayText(const QDate& day)
{
    return TurkishFormat::formatLongDate(day.startOfDay());
}

}  // namespace

LeaveAddDialog::LeaveAddDialog(qint64 personId, QWidget* parent)
    : FormDialog(parent), m_personId(personId)
{
    setObjectName(QStringLiteral("leaveAddDialog"));
    setMinimumWidth(480);
    QVBoxLayout* column = startForm(QStringLiteral("Yeni İzin"));
    column->setSpacing(10);

    QList<Chip> types;
    for (int i = 0; i < LeaveTypes::kCount; ++i) {
        types.append({LeaveTypes::label(static_cast<LeaveType>(i)),
                      QStringLiteral("leaveType_%1").arg(i), i});
    }
    m_types = addChips(types, int(m_type));
    connect(m_types, &QButtonGroup::idClicked, this,
            [this](int id) { setType(static_cast<LeaveType>(id)); });

    m_startButton =
        variantButton(QStringLiteral("leaveStartButton"), QStringLiteral("outlined"), this);
    connect(m_startButton, &QPushButton::clicked, this, &LeaveAddDialog::pickStart);
    column->addWidget(m_startButton);
    m_endButton = variantButton(QStringLiteral("leaveEndButton"), QStringLiteral("outlined"), this);
    connect(m_endButton, &QPushButton::clicked, this, &LeaveAddDialog::pickEnd);
    column->addWidget(m_endButton);

    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("leaveNoteField"));
    m_note->setPlaceholderText(QStringLiteral("Not (opsiyonel)"));
    column->addWidget(m_note);

    m_save = addAnswers("leaveSaveButton");
    refresh();
}

void LeaveAddDialog::setType(LeaveType type)
{
    m_type = type;
    m_types->button(int(type))->setChecked(true);
}

void LeaveAddDialog::setStartDay(const QDate& day)
{
    m_start = day;
    if (m_end && *m_end < day) {
        m_end = day;
    }
    refresh();
}

void LeaveAddDialog::setEndDay(const QDate& day)
{
    m_end = m_start && day < *m_start ? *m_start : day;
    refresh();
}

void LeaveAddDialog::pickStart()
{
    const QDate today = Clock::now().date();
    if (const auto day = pickDay(m_start.value_or(today))) {
        setStartDay(*day);
    }
}

void LeaveAddDialog::pickEnd()
{
    const QDate initial = m_end ? *m_end : m_start.value_or(Clock::now().date());
    if (const auto day = pickDay(initial, m_start.value_or(firstDay()))) {
        setEndDay(*day);
    }
}

void LeaveAddDialog::refresh()
{
    m_startButton->setText(m_start ? QStringLiteral("Başlangıç: ") + leaveDayText(*m_start)
                                   : QStringLiteral("Başlangıç tarihi seç"));
    m_endButton->setText(m_end ? QStringLiteral("Bitiş: ") + leaveDayText(*m_end)
                               : QStringLiteral("Bitiş tarihi seç"));
    if (m_save) {
        m_save->setEnabled(m_start && m_end);
    }
}

std::optional<LeaveRecord> LeaveAddDialog::record() const
{
    if (!m_start || !m_end) {
        return std::nullopt;
    }
    return LeaveRecord(m_personId, m_type, DayKey::of(*m_start), DayKey::of(*m_end),
                       m_note->text().trimmed());
}
