/*
 * Lets the user write or change a note, choosing its text, colour and an optional reminder date
 * and time, and hands the outcome to a write callback before closing. The choices live in members
 * that the setters and the two pickers change, each followed by a refresh of the buttons that show
 * them; draft() gathers them with the text. Saving and deleting both pass through finish(), while
 * cancelling rejects the dialog without calling the callback. The widgets must exist before the
 * refreshes run, so the constructor fills in an existing note last.
 */
#include "screens/dashboard/sticky_note_editor.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "screens/dashboard/dashboard_card.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kSwatch = 36;

QIcon swatch(StickyNoteColor color, bool chosen)
{
    QPixmap pixmap(kSwatch, kSwatch);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = stickyNoteAccent(color);
    const double ring = chosen ? 3 : 1.5;
    painter.setPen(QPen(accent, ring));
    painter.setBrush(stickyNotePaper(color));
    // A pen draws centred on the outline, so the circle is inset by half its width to stay whole:
    // with a ring of 3 it starts at 1.5 and is 33 wide, and the stroke reaches exactly 0 and 36.
    painter.drawEllipse(QRectF(ring / 2, ring / 2, kSwatch - ring, kSwatch - ring));
    if (chosen) {
        painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // These points are fixed for a swatch of 36 pixels and do not follow kSwatch.
        painter.drawPolyline(QPolygonF({QPointF(11, 18), QPointF(16, 23), QPointF(25, 13)}));
    }
    return QIcon(pixmap);
}

// Shows `field` in `picker` over OK and Cancel; whether the choice was taken.
bool pickIn(QDialog& picker, QWidget* field)
{
    auto* layout = new QVBoxLayout(&picker);
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &picker);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &picker, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &picker, &QDialog::reject);
    layout->addWidget(buttons);
    return picker.exec() == QDialog::Accepted;
}

}  // namespace

StickyNoteEditor::StickyNoteEditor(const std::optional<StickyNote>& existing, QWidget* parent)
    : QDialog(parent), m_existing(existing)
{
    setObjectName(QStringLiteral("stickyNoteEditor"));
    setWindowTitle(existing ? QStringLiteral("Notu Düzenle") : QStringLiteral("Yeni Not"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(
        DashboardCard::heading(windowTitle(), QStringLiteral("noteEditorTitle"), this));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("noteText"));
    m_text->setPlaceholderText(QStringLiteral("Ne hatırlamak istiyorsun?"));
    m_text->setFixedHeight(m_text->fontMetrics().lineSpacing() * 4 + 16);
    column->addWidget(m_text);

    auto* colors = new QHBoxLayout;
    colors->addStretch();
    // The index doubles as the colour's enum value, so a button's place in m_colors must match it;
    // setColor() relies on the same order.
    for (int i = 0; i < kStickyNoteColorCount; ++i) {
        auto* button = namedButton(QStringLiteral("noteColor%1").arg(i), this);
        button->setFlat(true);
        button->setIconSize(QSize(kSwatch, kSwatch));
        button->setFixedSize(kSwatch + 8, kSwatch + 8);
        connect(button, &QPushButton::clicked, this,
                [this, i] { setColor(static_cast<StickyNoteColor>(i)); });
        m_colors.append(button);
        colors->addWidget(button);
    }
    colors->addStretch();
    column->addLayout(colors);

    column->addWidget(new QLabel(QStringLiteral("Hatırlatma (opsiyonel)"), this));
    auto* reminder = new QHBoxLayout;
    m_date = namedButton(QStringLiteral("noteDateButton"), this);
    m_time = namedButton(QStringLiteral("noteTimeButton"), this);
    reminder->addWidget(m_date, 1);
    reminder->addWidget(m_time, 1);
    column->addLayout(reminder);
    m_clear = namedButton(QStringLiteral("noteClearReminder"), this,
                          QStringLiteral("Hatırlatmayı kaldır"));
    m_clear->setFlat(true);
    column->addWidget(m_clear);
    connect(m_date, &QPushButton::clicked, this, &StickyNoteEditor::pickDate);
    connect(m_time, &QPushButton::clicked, this, &StickyNoteEditor::pickTime);
    connect(m_clear, &QPushButton::clicked, this, [this] { setReminder({}, {}); });

    auto* actions = new QHBoxLayout;
    // A new note has nothing to delete, so the button exists only when editing.
    if (existing) {
        auto* remove = namedButton(QStringLiteral("noteDelete"), this, QStringLiteral("Sil"));
        remove->setStyleSheet(QStringLiteral("color: #D32F2F;"));
        connect(remove, &QPushButton::clicked, this, [this] { finish(Deleted); });
        actions->addWidget(remove);
    }
    actions->addStretch();
    auto* cancel = namedButton(QStringLiteral("noteCancel"), this, QStringLiteral("Vazgeç"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = namedButton(QStringLiteral("noteSave"), this, QStringLiteral("Kaydet"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { finish(Saved); });
    actions->addWidget(cancel);
    actions->addWidget(save);
    column->addLayout(actions);

    if (existing) {
        m_text->setPlainText(existing->text);
        m_color = existing->color;
        if (existing->reminderAt) {
            // The stored moment is split into local date and time, because the two are picked and
            // shown separately.
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(*existing->reminderAt);
            m_chosenDate = at.date();
            m_chosenTime = at.time();
        }
    }
    // Called for a new note too: it draws the swatches' first icons, which the loop above left
    // out.
    setColor(m_color);
    refreshReminder();
    m_text->setFocus();
}

// Passes on the text as typed, and date and time as chosen. Either of the two may be missing; they
// are not checked or joined here.
StickyNoteDraft StickyNoteEditor::draft() const
{
    return {m_text->toPlainText(), m_color, m_chosenDate, m_chosenTime};
}

void StickyNoteEditor::finish(int result)
{
    // The write runs with the editor still open: a failure leaves the text for another try.
    if (!m_write || m_write(result)) {
        done(result);
    }
}

void StickyNoteEditor::setText(const QString& text)
{
    m_text->setPlainText(text);
}

void StickyNoteEditor::setColor(StickyNoteColor color)
{
    m_color = color;
    // Each icon is drawn again, so that the colour chosen before loses its thick ring and check
    // mark.
    for (int i = 0; i < m_colors.size(); ++i) {
        m_colors[i]->setIcon(swatch(static_cast<StickyNoteColor>(i), int(color) == i));
    }
}

void StickyNoteEditor::setReminder(std::optional<QDate> date, std::optional<QTime> time)
{
    m_chosenDate = date;
    m_chosenTime = time;
    refreshReminder();
}

// Has to follow each change of the chosen date or time, as the buttons' texts are set nowhere
// else. The clear button shows as soon as one of the two is set.
void StickyNoteEditor::refreshReminder()
{
    m_date->setText(m_chosenDate ? TurkishFormat::formatBriefDate(*m_chosenDate)
                                 : QStringLiteral("Tarih seç"));
    m_time->setText(m_chosenTime
                        ? TurkishFormat::locale().toString(*m_chosenTime, QLocale::ShortFormat)
                        : QStringLiteral("Saat seç"));
    m_clear->setVisible(m_chosenDate || m_chosenTime);
}

void StickyNoteEditor::pickDate()
{
    QDialog picker(this);
    picker.setObjectName(QStringLiteral("noteDatePicker"));
    auto* calendar = new QCalendarWidget(&picker);
    calendar->setLocale(TurkishFormat::locale());
    const QDate today = Clock::now().date();
    // Runs from yesterday to 1 January five years on: in 2030 the last day is 1 January 2035. The
    // range is set before the selection, since the calendar keeps its selected date within it.
    calendar->setDateRange(today.addDays(-1), QDate(today.year() + 5, 1, 1));
    calendar->setSelectedDate(m_chosenDate.value_or(today));
    // A double click or Enter on a day takes it without a press on OK.
    connect(calendar, &QCalendarWidget::activated, &picker, &QDialog::accept);
    if (pickIn(picker, calendar)) {
        m_chosenDate = calendar->selectedDate();
        refreshReminder();
    }
}

void StickyNoteEditor::pickTime()
{
    QDialog picker(this);
    picker.setObjectName(QStringLiteral("noteTimePicker"));
    // Starts from the current time if none is chosen, but that is a mere suggestion: m_chosenTime
    // changes only on OK, so cancelling leaves the reminder as it was.
    auto* edit = new QTimeEdit(m_chosenTime.value_or(Clock::now().time()), &picker);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    if (pickIn(picker, edit)) {
        m_chosenTime = edit->time();
        refreshReminder();
    }
}
