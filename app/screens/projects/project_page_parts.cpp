/*
 * Builds the small widgets and layouts that the page's money cards are put together from, and
 * formats two kinds of text for them. Colours are read from the current theme at the moment a
 * piece is built. Some helpers place their result themselves, while others hand back a widget or a
 * parentless layout that the caller still has to add. The row helpers build on one another: a tap
 * row wraps an icon row, which takes the parent for its icons from the text label it is given.
 */
#include "screens/projects/project_page_parts.h"

#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/day_row.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"
#include "widgets/tap_row.h"
#include "widgets/text_colour.h"
#include "widgets/variant_button.h"

namespace ProjectPageParts {

QFrame* card(QWidget* parent, const char* name)
{
    return roundedPanel(parent, QLatin1String(name),
                        AppTheme::current().scheme.surfaceContainerLow.name());
}

CardColumn cardColumn(QWidget* parent, const char* name, const QMargins& margins)
{
    QFrame* box = card(parent, name);
    return {box, paddedColumn(box, margins)};
}

Section section(QWidget* parent, const char* name)
{
    auto* box = new QWidget(parent);
    // Without a name the widget keeps an empty object name.
    if (name) {
        box->setObjectName(QLatin1String(name));
    }
    auto* column = edgeColumn(box);
    return {box, column};
}

QLabel* heading(const QString& text, const char* name, QWidget* parent)
{
    auto* label = namedLabel(QLatin1String(name), AppTheme::current().titleMedium(), parent, text);
    // 12 px above and 4 px below keep a heading closer to what it introduces than to what precedes
    // it.
    label->setContentsMargins(0, 12, 0, 4);
    return label;
}

// Only the properties asked for enter the style sheet; the default colour is invalid and so adds
// no rule. Pure red, bold and 14 give "color: #ff0000;font-weight: bold;font-size: 14px;".
QLabel* text(const QString& text, const char* name, QWidget* parent, const QColor& color, bool bold,
             int pixelSize)
{
    QLabel* label = wrappedLabel(text, parent, name ? QLatin1String(name) : QString());
    QString style;
    if (color.isValid()) {
        style += QStringLiteral("color: %1;").arg(color.name());
    }
    if (bold) {
        style += QStringLiteral("font-weight: bold;");
    }
    if (pixelSize > 0) {
        style += QStringLiteral("font-size: %1px;").arg(pixelSize);
    }
    // Each call replaces the label's whole style sheet, so the parts are joined first and set
    // once.
    label->setStyleSheet(style);
    return label;
}

QLabel* noneLine(const QString& line, const char* name, QWidget* parent)
{
    return text(line, name, parent, AppTheme::current().scheme.onSurfaceVariant);
}

// The row has no parent yet, so the caller must add it to a layout. The caption takes all the
// stretch, which pushes the value to the right edge.
QHBoxLayout* labelledValue(const QString& label, QLabel* value, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label, parent);
    setTextColour(caption, AppTheme::current().scheme.onSurfaceVariant);
    row->addWidget(caption, 1);
    // Labels made by text() may wrap; here the value has to stay on one line beside its caption.
    value->setWordWrap(false);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(value);
    return row;
}

QFrame* divider(QBoxLayout* column, QWidget* parent)
{
    return addDivider(column, parent, AppTheme::current().scheme.outlineVariant.name());
}

QPushButton* textButton(const QString& icon, const QString& label, const char* name,
                        QWidget* parent)
{
    QPushButton* button =
        namedButton(QLatin1String(name), parent, label,
                    MaterialIcons::icon(icon, AppTheme::current().scheme.primary, 18));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* addTextButton(QVBoxLayout* column, const QString& icon, const QString& label,
                           const char* name, QWidget* parent, std::function<void()> click)
{
    QPushButton* button = textButton(icon, label, name, parent);
    // The button is also the connection's context, so whatever `click` captures must stay valid as
    // long as the button lives.
    QObject::connect(button, &QPushButton::clicked, button, std::move(click));
    column->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

// `text` must already have its parent, because the icon and the chevron are created as its
// siblings.
QHBoxLayout* iconRow(const QString& icon, const QColor& color, QLabel* text, bool chevron)
{
    auto* row = new QHBoxLayout;
    row->addWidget(iconOnlyLabel(icon, color, 20, text->parentWidget()));
    row->addWidget(text, 1);
    if (chevron) {
        row->addWidget(iconOnlyLabel(QStringLiteral("chevron_right"),
                                     AppTheme::current().scheme.onSurfaceVariant, 20,
                                     text->parentWidget()));
    }
    return row;
}

TapRow* tapRow(const char* name, const QString& icon, QLabel* text, bool tappable, QWidget* parent)
{
    auto* row = new TapRow(parent);
    row->setObjectName(QLatin1String(name));
    row->setTappable(tappable);
    // This has to come before iconRow, which reads the label's parent to place the icons inside
    // the tap row.
    text->setParent(row);
    QHBoxLayout* line = iconRow(icon, AppTheme::current().scheme.primary, text, tappable);
    line->setContentsMargins(0, 0, 0, 0);
    row->setLayout(line);
    return row;
}

DayRow* addDayButton(QBoxLayout* into, QWidget* page, const char* name)
{
    auto* row = new DayRow(page, into,
                           {.name = QLatin1String(name),
                            .dayText = &TurkishFormat::formatShortDate,
                            .first = QDate(2015, 1, 1),
                            .last = QDate(2100, 1, 1),
                            .flat = true},
                           [page](const QDate& shown, const QDate& first, const QDate& last) {
                               // The picker holds a bare pointer to `page`, so the page must
                               // outlive the row.
                               return DatePickerDialog::pick(page, shown, first, last);
                           });
    row->setValue(Clock::nowMs());
    return row;
}

QString quantityText(double quantity)
{
    // Rounding comes first because the shortest form alone would print every digit of a computed
    // value: 12.3456 becomes 12346 / 1000 and shows as "12,346", while 3.0 shows as "3".
    return TurkishFormat::locale().toString(std::round(quantity * 1000) / 1000, 'f',
                                            QLocale::FloatingPointShortest);
}

QString pozTitle(const QString& kod, const QString& description)
{
    // Trimming makes a code of blanks count as no code.
    const QString code = kod.trimmed();
    return code.isEmpty() ? description : code + QStringLiteral("  ·  ") + description;
}

QWidget* bar(double fraction, const QColor& color, const char* name, QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    progress->setObjectName(QLatin1String(name));
    progress->setRange(0, 1000);
    // The bar counts in thousandths: 0.4567 gives 457. Fractions below 0 show an empty bar and
    // those above 1 a full one.
    progress->setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 1000)));
    progress->setTextVisible(false);
    progress->setFixedHeight(8);
    const QColor ground = withAlpha(AppTheme::current().scheme.onSurfaceVariant, 0.18);
    // The ground is written as #AARRGGBB, since the plain name would drop its 18% alpha. A radius
    // of 4 is half the height of 8, which rounds the ends fully.
    progress->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 4px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 4px; }")
            .arg(ground.name(QColor::HexArgb), color.name()));
    return progress;
}

}  // namespace ProjectPageParts
