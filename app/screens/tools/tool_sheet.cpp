/*
 * Lays out a dialog as a sheet: a small handle bar on top, an optional headline with a green tick,
 * then one tappable row per entry in the order given. Everything is built once in the constructor
 * from the theme current at that moment. A tap records the id of its row and accepts the dialog,
 * so the caller learns of the choice through the dialog's own signals and then asks which row it
 * was.
 */
#include "screens/tools/tool_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tap_row.h"

namespace {
const QColor kDoneGreen(0x2E, 0x7D, 0x32);
}  // namespace

ToolSheet::ToolSheet(const QString& headline, const QList<Entry>& entries, QWidget* parent)
    : CutCornerDialog(parent), m_headline(headline)
{
    setObjectName(QStringLiteral("toolSheet"));
    setWindowTitle(headline);
    setMinimumWidth(360);
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 18);
    column->setSpacing(2);
    auto* handle = new QFrame(this);
    handle->setFixedSize(36, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(theme.scheme.outlineVariant.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(10);

    // Without a headline the tick is left out too, and the rows follow the handle directly.
    if (!headline.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(8, 4, 8, 10);
        row->setSpacing(12);
        auto* tick = new QLabel(this);
        tick->setPixmap(MaterialIcons::pixmap(QStringLiteral("check_circle"), kDoneGreen, 28));
        row->addWidget(tick);
        auto* text = new QLabel(headline, this);
        text->setObjectName(QStringLiteral("sheetHeadline"));
        text->setFont(theme.titleMedium());
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
    }

    for (const Entry& entry : entries) {
        auto* tap = new TapRow(this);
        // The row carries the entry's id as its object name, so findChild() can locate it by the
        // same id that a tap reports.
        tap->setObjectName(entry.id);
        auto* line = new QHBoxLayout(tap);
        line->setContentsMargins(8, 8, 8, 8);
        line->setSpacing(14);
        auto* mark = new QLabel(tap);
        // An invalid colour means "no tint": the icon falls back to onSurface and the text below
        // gets no style of its own. A valid one tints both.
        const QColor ink = entry.color.isValid() ? entry.color : theme.scheme.onSurface;
        mark->setPixmap(MaterialIcons::pixmap(entry.icon, ink, 22));
        line->addWidget(mark);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto* text = new QLabel(entry.text, tap);
        if (entry.color.isValid()) {
            text->setStyleSheet(QStringLiteral("color: %1;").arg(entry.color.name()));
        }
        texts->addWidget(text);
        if (!entry.subtitle.isEmpty()) {
            auto* sub = new QLabel(entry.subtitle, tap);
            sub->setStyleSheet(
                QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
            texts->addWidget(sub);
        }
        line->addLayout(texts, 1);
        // Copied because `entry` refers into the caller's list, which may be gone by the time the
        // row is tapped.
        const QString id = entry.id;
        connect(tap, &TapRow::clicked, this, [this, id] {
            // Set before accept(), which emits accepted() directly: a slot reading the choice
            // there would otherwise still see the previous value.
            m_chosen = id;
            accept();
        });
        column->addWidget(tap);
    }
}
