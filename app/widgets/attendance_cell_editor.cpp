/*
 * Builds the dialog for one attendance day and turns its input into an AttendanceCellResult. A
 * chip click reaches selectStatus, which remembers the status, repaints the chips and enables the
 * save button. save then reads the overtime and either shows an error and stays open, or stores
 * the result and accepts; clearDay stores a cleared result without looking at the fields. One
 * index ties the parts together: it is the chip's id in m_chips and the number of its
 * AttendanceStatus.
 */
#include "widgets/attendance_cell_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/flow_layout.h"

namespace {

// The cast checks nothing, so callers keep the index from 0 to kCount - 1.
AttendanceStatus statusAt(int index)
{
    return static_cast<AttendanceStatus>(index);
}

// A 12 pixel disc centred in a 20 pixel transparent square, with 4 pixels left clear on each side.
QIcon dot(const QColor& color)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QRectF(4, 4, 12, 12));
    return QIcon(pixmap);
}

// The field shows stored hours with a decimal point ("1.125"); such a text is those hours, not
// a thousands group. Anything else is read as a typed amount ("2,5").
std::optional<double> readOvertime(const QString& text)
{
    static const QRegularExpression pointDecimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    if (pointDecimal.match(text).hasMatch()) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    return TurkishFormat::parseAmount(text);
}

}  // namespace

QColor AttendanceCellEditor::statusColor(AttendanceStatus status)
{
    return QColor::fromRgb(QRgb(0xFF000000u | AttendanceStatuses::rgb(status)));
}

QString AttendanceCellEditor::overtimeText(double hours)
{
    // NaN fails every comparison, so the negated test catches it together with zero and negative
    // hours; isfinite is left to catch infinity.
    if (!(hours > 0) || !std::isfinite(hours)) {
        return {};
    }
    return TurkishFormat::fieldText(hours);
}

AttendanceCellEditor::AttendanceCellEditor(const QString& title, const QDate& date,
                                           std::optional<AttendanceEntry> entry, QWidget* parent)
    : CutCornerDialog(parent), m_chips(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("attendanceCellEditor"));
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);

    auto* titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("attendanceTitle"));
    titleLabel->setFont(theme.font(16, 700));
    layout->addWidget(titleLabel);

    auto* dateLabel = new QLabel(QLocale(QLocale::Turkish, QLocale::Turkey)
                                     .toString(date, QStringLiteral("d MMMM yyyy, dddd")),
                                 this);
    dateLabel->setObjectName(QStringLiteral("attendanceDate"));
    QPalette grey = dateLabel->palette();
    grey.setColor(QPalette::WindowText, theme.scheme.onSurfaceVariant);
    dateLabel->setPalette(grey);
    layout->addWidget(dateLabel);

    auto* chipArea = new QWidget(this);
    auto* chips = new FlowLayout(chipArea, 0, 8, 8);
    // Exclusive: checking one chip unchecks the others, and a click on the checked chip leaves it
    // checked, so a chosen status can be changed but not taken back.
    m_chips->setExclusive(true);
    for (int i = 0; i < AttendanceStatuses::kCount; ++i) {
        auto* chip = new QPushButton(dot(statusColor(statusAt(i))),
                                     AttendanceStatuses::label(statusAt(i)), chipArea);
        chip->setObjectName(QStringLiteral("statusChip_%1").arg(i));
        chip->setProperty("variant", QStringLiteral("chip"));
        chip->setCheckable(true);
        // The id must be set before paintChip(i), which finds the chip through it; idClicked later
        // passes the same number to selectStatus.
        m_chips->addButton(chip, i);
        chips->addWidget(chip);
        paintChip(i);
    }
    connect(m_chips, &QButtonGroup::idClicked, this, &AttendanceCellEditor::selectStatus);
    layout->addWidget(chipArea);

    auto* overtimeLabel = new QLabel(QStringLiteral("Fazla mesai (saat)"), this);
    layout->addWidget(overtimeLabel);
    m_overtime = new QLineEdit(this);
    m_overtime->setObjectName(QStringLiteral("overtimeField"));
    m_overtime->setPlaceholderText(QStringLiteral("Fazla mesai (saat)"));
    m_overtime->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    overtimeLabel->setBuddy(m_overtime);
    layout->addWidget(m_overtime);
    m_overtimeError = new QLabel(this);
    m_overtimeError->setObjectName(QStringLiteral("overtimeError"));
    QPalette red = m_overtimeError->palette();
    red.setColor(QPalette::WindowText, theme.scheme.error);
    m_overtimeError->setPalette(red);
    m_overtimeError->hide();
    layout->addWidget(m_overtimeError);
    // textEdited comes from the user's typing and not from setText, so the error goes away at the
    // first correction.
    connect(m_overtime, &QLineEdit::textEdited, m_overtimeError, &QWidget::hide);

    auto* buttons = new QHBoxLayout;
    if (entry) {
        auto* clear =
            new QPushButton(MaterialIcons::icon(QStringLiteral("clear"), theme.scheme.primary, 18),
                            QStringLiteral("Temizle"), this);
        clear->setObjectName(QStringLiteral("clearButton"));
        clear->setProperty("variant", QStringLiteral("text"));
        connect(clear, &QPushButton::clicked, this, &AttendanceCellEditor::clearDay);
        buttons->addWidget(clear);
    }
    buttons->addStretch();
    m_save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_save->setObjectName(QStringLiteral("saveButton"));
    m_save->setProperty("variant", QStringLiteral("filled"));
    // Stays off until selectStatus runs, because a result needs a status.
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, &AttendanceCellEditor::save);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    if (entry) {
        const int index = static_cast<int>(entry->status);
        // A stored status outside the known ones has no button to check. No chip is then chosen
        // and saving waits for a click, but the overtime is still filled in.
        if (index >= 0 && index < AttendanceStatuses::kCount) {
            m_chips->button(index)->setChecked(true);
            // setChecked does not emit idClicked, so the selection is made by hand. The chip is
            // checked first because paintChip reads isChecked, and m_save must already exist.
            selectStatus(index);
        }
        m_overtime->setText(overtimeText(entry->overtime));
    }
}

void AttendanceCellEditor::paintChip(int index)
{
    QAbstractButton* chip = m_chips->button(index);
    const QColor color = statusColor(statusAt(index));
    if (chip->isChecked()) {
        const QColor fill = withAlpha(color, 0.25);
        // HexArgb keeps the alpha in the colour's name; the default format would drop it and give
        // an opaque fill.
        chip->setStyleSheet(QStringLiteral("background: %1;").arg(fill.name(QColor::HexArgb)));
    } else {
        // An empty sheet removes the chip's own fill and leaves its look to the styles it
        // inherits.
        chip->setStyleSheet(QString());
    }
}

void AttendanceCellEditor::selectStatus(int index)
{
    m_selected = statusAt(index);
    // Each chip is repainted, not just the new one, since the one chosen before has to lose its
    // fill.
    for (int i = 0; i < AttendanceStatuses::kCount; ++i) {
        paintChip(i);
    }
    m_save->setEnabled(true);
}

void AttendanceCellEditor::save()
{
    if (!m_selected) {
        return;
    }
    const QString text = m_overtime->text().trimmed();
    // An empty field counts as no overtime and is saved as 0.
    double overtime = 0;
    if (!text.isEmpty()) {
        const std::optional<double> parsed = readOvertime(text);
        QString problem;
        // The missing value is tested first, as the later tests dereference it; the negative test
        // sees finite numbers only.
        if (!parsed || !std::isfinite(*parsed)) {
            problem = QStringLiteral("Fazla mesai için geçerli bir saat girin (ör. 2,5).");
        } else if (*parsed < 0) {
            problem = QStringLiteral("Fazla mesai negatif olamaz.");
        }
        if (!problem.isEmpty()) {
            m_overtimeError->setText(problem);
            m_overtimeError->show();
            m_overtime->setFocus();
            return;
        }
        overtime = *parsed;
    }
    // The result is stored before accept(), whose signals may lead a listener straight to
    // result().
    m_result = AttendanceCellResult::chosen(*m_selected, overtime);
    accept();
}

void AttendanceCellEditor::clearDay()
{
    m_result = AttendanceCellResult::cleared();
    accept();
}
