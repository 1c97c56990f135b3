#include "screens/agenda/task_editor.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "models/text_limits.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/edge_layout.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/persons_unread.h"
#include "widgets/settings_row.h"
#include "widgets/tap_row.h"
#include "widgets/text_length_limit.h"
#include "widgets/time_picker_dialog.h"
#include "widgets/variant_button.h"

namespace {

const QString kDayFormat = QStringLiteral("dd MMMM yyyy, dddd");
const QString kTimeFormat = QStringLiteral("HH:mm");
const QTime kDefaultPickerTime(9, 0);
constexpr int kNoteLines = 2;

// As high as its form: the sheet takes the height it needs and scrolls only when the window
// is shorter than that.
class FormScrollArea : public QScrollArea {
public:
    explicit FormScrollArea(QWidget* parent) : QScrollArea(parent) {}
    QSize sizeHint() const override
    {
        const QSize form = widget() ? widget()->sizeHint() : QSize();
        return {form.width(), form.height() + 2 * frameWidth()};
    }
};

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    return fontLabel(text, AppTheme::current().font(13, 500), parent);
}

QLabel* iconLabel(const QString& icon, QWidget* parent)
{
    auto* label = iconOnlyLabel(icon, AppTheme::current().scheme.onSurfaceVariant, 22, parent);
    label->setFixedSize(24, 24);
    return label;
}

}  // namespace

DeleteSignal DeleteSignal::of(const TaskItem& task)
{
    DeleteSignal signal;
    signal.id = task.id;
    signal.title = task.title;
    signal.due = task.due;
    signal.createdAt = task.createdAt;
    return signal;
}

TaskEditor::TaskEditor(std::optional<TaskItem> task, QList<Employee> persons, QWidget* context,
                       std::optional<QString> personsUnread)
    : DashboardSheet(context), m_task(std::move(task)), m_persons(std::move(persons))
{
    setObjectName(QStringLiteral("taskEditor"));
    const AppThemeData& theme = AppTheme::current();
    if (m_task) {
        const QDateTime due = QDateTime::fromMSecsSinceEpoch(m_task->due);
        m_day = due.date();
        if (!m_task->allDay) {
            m_time = QTime(due.time().hour(), due.time().minute());
        }
        m_remind = m_task->remind;
        m_assignee = m_task->assignedTo;
    } else {
        m_day = Clock::now().date();
    }

    auto* scroll = new FormScrollArea(card());
    scroll->setObjectName(QStringLiteral("taskEditorScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget"
                       " { background: transparent; }"));
    m_form = new QWidget(scroll);
    auto* form = paddedColumn(m_form, {0, 0, 4, 0}, 10);

    auto* heading =
        namedLabel(QStringLiteral("taskEditorHeading"), theme.titleLarge(), m_form,
                   m_task ? QStringLiteral("Görevi Düzenle") : QStringLiteral("Yeni Görev"));
    form->addWidget(heading);

    form->addWidget(fieldLabel(QStringLiteral("Ne yapılacak? *"), m_form));
    m_title = new QLineEdit(m_task ? m_task->title : QString(), m_form);
    m_title->setObjectName(QStringLiteral("taskTitle"));
    m_title->setMaxLength(TextLimits::kName);
    m_title->setPlaceholderText(QStringLiteral("ör. Kerim'in maaşını öde, Malzeme siparişi"));
    connect(m_title, &QLineEdit::returnPressed, this, &TaskEditor::save);
    form->addWidget(m_title);

    auto* dayRow = new TapRow(m_form);
    dayRow->setObjectName(QStringLiteral("taskDayRow"));
    auto* dayLine = paddedRow(dayRow, {4, 4, 4, 4}, 12);
    dayLine->addWidget(iconLabel(QStringLiteral("calendar_today"), dayRow));
    m_dayText = namedLabel(QStringLiteral("taskDayText"), theme.font(15, 500), dayRow);
    dayLine->addWidget(m_dayText, 1);
    dayLine->addWidget(iconLabel(QStringLiteral("edit"), dayRow));
    connect(dayRow, &TapRow::clicked, this, &TaskEditor::pickDay);
    form->addWidget(dayRow);

    auto* timeRow = new TapRow(m_form);
    timeRow->setObjectName(QStringLiteral("taskTimeRow"));
    auto* timeLine = paddedRow(timeRow, {4, 4, 4, 4}, 12);
    timeLine->addWidget(iconLabel(QStringLiteral("schedule"), timeRow));
    m_timeText = namedLabel(QStringLiteral("taskTimeText"), theme.font(15, 500), timeRow);
    timeLine->addWidget(m_timeText, 1);
    m_timeAdd =
        headToolButton(QStringLiteral("taskTimeAdd"), QStringLiteral("add"),
                       QStringLiteral("Saat ekle"), timeRow, theme.scheme.onSurfaceVariant, 20);
    connect(m_timeAdd, &QToolButton::clicked, this, &TaskEditor::pickTime);
    timeLine->addWidget(m_timeAdd);
    m_timeClear =
        headToolButton(QStringLiteral("taskTimeClear"), QStringLiteral("close"),
                       QStringLiteral("Saati kaldır"), timeRow, theme.scheme.onSurfaceVariant, 20);
    connect(m_timeClear, &QToolButton::clicked, this, &TaskEditor::clearTime);
    timeLine->addWidget(m_timeClear);
    connect(timeRow, &TapRow::clicked, this, &TaskEditor::pickTime);
    form->addWidget(timeRow);

    m_remindRow = new SettingsRow(QStringLiteral("notifications"), QStringLiteral("Hatırlat"),
                                  QString(), SettingsRow::Trailing::Switch, m_form);
    m_remindRow->setObjectName(QStringLiteral("taskRemind"));
    m_remindRow->layout()->setContentsMargins(4, 4, 4, 4);
    m_remindRow->setChecked(m_remind);
    connect(m_remindRow, &SettingsRow::toggled, this, [this](bool on) {
        m_remind = on;
        refresh();
    });
    form->addWidget(m_remindRow);

    QList<Employee> workers = m_persons;
    workers.removeIf([](const Employee& person) { return !person.isWorker(); });
    // Persons that could not be read are no firm without workers: the field says so.
    if (!workers.isEmpty() || personsUnread) {
        form->addWidget(fieldLabel(QStringLiteral("Kime atanacak (opsiyonel)"), m_form));
        m_person = new LinkChoice(QStringLiteral("taskAssignee"), m_form);
        m_person->setNoneText(QStringLiteral("—"));
        m_person->offer(workers, &Employee::fullName);
        m_person->setStored(m_assignee, m_persons, &Employee::fullName);
        connect(m_person, &LinkChoice::picked, this,
                [this](std::optional<qint64> id) { m_assignee = id; });
        form->addWidget(m_person);
        markPersonsUnread(m_person, personsUnread);
    }

    form->addWidget(fieldLabel(QStringLiteral("Not (opsiyonel)"), m_form));
    m_note = new QPlainTextEdit(m_task ? m_task->note : QString(), m_form);
    m_note->setObjectName(QStringLiteral("taskNote"));
    TextLengthLimit::apply(m_note, TextLimits::kNote);
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(m_note->fontMetrics().lineSpacing() * kNoteLines + 26);
    form->addWidget(m_note);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    if (m_task) {
        auto* remove =
            namedButton(QStringLiteral("taskDelete"), card(), QStringLiteral("Sil"),
                        MaterialIcons::icon(QStringLiteral("delete"), theme.scheme.error, 18));
        remove->setStyleSheet(QStringLiteral("QPushButton { color: %1; border-color: %1; }")
                                  .arg(theme.scheme.error.name()));
        connect(remove, &QPushButton::clicked, this, &TaskEditor::remove);
        buttons->addWidget(remove, 1);
    }
    QPushButton* save = variantButton(QStringLiteral("taskSave"), QStringLiteral("filled"), card(),
                                      QStringLiteral("Kaydet"));
    connect(save, &QPushButton::clicked, this, &TaskEditor::save);
    buttons->addWidget(save, 2);

    scroll->setWidget(m_form);
    column()->addWidget(scroll, 1);
    // Under the scrolling form, so that the buttons stay in sight on a short window.
    column()->addLayout(buttons);
    m_scroll = scroll;
    refresh();
}

void TaskEditor::showEvent(QShowEvent* event)
{
    // The style sheet has given the fields their heights by now; measure the form again so the
    // sheet takes the height it needs.
    m_form->layout()->invalidate();
    m_scroll->updateGeometry();
    card()->layout()->invalidate();
    DashboardSheet::showEvent(event);
    // Shown again after a failed save: only a new answer counts.
    m_answer = std::monostate();
    if (!m_task) {
        m_title->setFocus();
    }
}

void TaskEditor::refresh()
{
    const QLocale& turkish = TurkishFormat::locale();
    m_dayText->setText(turkish.toString(m_day, kDayFormat));
    m_timeText->setText(m_time ? turkish.toString(*m_time, kTimeFormat)
                               : QStringLiteral("Saat yok (gün boyu)"));
    m_timeAdd->setVisible(!m_time);
    m_timeClear->setVisible(m_time.has_value());
    m_remindRow->setSubtitle(m_time ? QStringLiteral("O saatte bildirim")
                                    : QStringLiteral("O gün sabah 09:00'da bildirim"));
    m_remindRow->setChecked(m_remind);
}

void TaskEditor::pickDay()
{
    const int year = Clock::now().date().year();
    const QDate first(year - 1, 1, 1);
    const QDate last(year + 5, 1, 1);
    // A day outside the range opens the calendar on its nearest end but stays the task's day
    // until the user picks one.
    const QPointer<TaskEditor> self(this);
    // On the heap: the sheet may be closed with its page while the picker waits.
    const QPointer<DatePickerDialog> picker(new DatePickerDialog(m_day, first, last, this));
    auto picked = std::make_shared<bool>(false);
    QCalendarWidget* calendar = picker->calendar();
    const auto mark = [picked] { *picked = true; };
    connect(calendar, &QCalendarWidget::selectionChanged, picker, mark);
    connect(calendar, &QCalendarWidget::clicked, picker, mark);
    connect(calendar, &QCalendarWidget::activated, picker, mark);
    const int answer = picker->exec();
    const QDate chosen = picker ? picker->date() : QDate();
    delete picker.data();
    if (!self || answer != QDialog::Accepted || !*picked || !chosen.isValid()) {
        return;
    }
    m_day = chosen;
    refresh();
}

void TaskEditor::pickTime()
{
    const QPointer<TaskEditor> self(this);
    const std::optional<QTime> chosen =
        TimePickerDialog::pick(this, m_time.value_or(kDefaultPickerTime));
    if (self && chosen) {
        m_time = chosen;
        refresh();
    }
}

void TaskEditor::clearTime()
{
    m_time.reset();
    refresh();
}

void TaskEditor::save()
{
    const QString title = m_title->text().trimmed();
    if (title.isEmpty()) {
        FormErrors::revealFirst({m_title});
        return;
    }
    TaskItem task;
    if (m_task) {
        task.id = m_task->id;
        task.done = m_task->done;
        task.doneAt = m_task->doneAt;
        task.createdAt = m_task->createdAt;
    } else {
        task.createdAt = Clock::nowMs();
    }
    task.title = title;
    task.due = QDateTime(m_day, m_time.value_or(QTime(0, 0))).toMSecsSinceEpoch();
    task.allDay = !m_time;
    task.remind = m_remind;
    task.note = m_note->toPlainText().trimmed();
    task.assignedTo = m_assignee;
    m_answer = task;
    accept();
}

void TaskEditor::remove()
{
    if (!m_task) {
        return;
    }
    m_answer = DeleteSignal::of(*m_task);
    accept();
}
