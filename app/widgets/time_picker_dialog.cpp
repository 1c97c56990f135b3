#include "widgets/time_picker_dialog.h"

#include <QFont>
#include <QTimeEdit>
#include <QVBoxLayout>

TimePickerDialog::TimePickerDialog(const QTime& initial, QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("timePicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(14);
    m_editor = new QTimeEdit(QTime(initial.hour(), initial.minute()), this);
    m_editor->setObjectName(QStringLiteral("timeEdit"));
    m_editor->setDisplayFormat(QStringLiteral("HH:mm"));
    m_editor->setAlignment(Qt::AlignCenter);
    QFont large = m_editor->font();
    large.setPixelSize(28);
    m_editor->setFont(large);
    m_editor->setMinimumWidth(160);
    column->addWidget(m_editor, 0, Qt::AlignHCenter);
    addAnswerRow(column, QStringLiteral("Seç"), "pickButton");
    m_editor->setFocus();
}

QTime TimePickerDialog::time() const
{
    const QTime chosen = m_editor->time();
    return QTime(chosen.hour(), chosen.minute());
}

std::optional<QTime> TimePickerDialog::pick(QWidget* parent, const QTime& initial)
{
    TimePickerDialog dialog(initial, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.time();
}
