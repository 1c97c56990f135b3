/*
 * Turns a list of entries into tappable rows and a tap into an accepted close. Only the tap
 * handler writes m_chosen, so after any other close chosen() is still empty.
 */
#include "widgets/tool_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/hint_label.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/tap_row.h"

ToolSheet::ToolSheet(const QString& headline, const QList<Entry>& entries, QWidget* parent)
    : CutCornerDialog(parent), m_headline(headline)
{
    setObjectName(QStringLiteral("toolSheet"));
    setWindowTitle(headline);
    setMinimumWidth(360);
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = PdfReadySheet::startSheet(this, 14, 10);

    if (!headline.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(8, 4, 8, 10);
        row->setSpacing(12);
        row->addWidget(iconOnlyLabel(QStringLiteral("check_circle"), Shade::green800, 28, this));
        auto* text =
            namedLabel(QStringLiteral("sheetHeadline"), theme.titleMedium(), this, headline);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        column->addLayout(row);
    }

    for (const Entry& entry : entries) {
        // A default QColor is invalid, so an entry without a colour gets onSurface as its ink,
        // while addRow still receives the invalid colour as its last argument.
        const QColor ink = entry.color.isValid() ? entry.color : theme.scheme.onSurface;
        TapRow* tap = PdfReadySheet::addRow(column, this, entry.id, entry.icon, ink, entry.text,
                                            entry.subtitle, entry.color);
        // Copied for the handler, because `entry` refers into the caller's list, which may be gone
        // by the time of the tap.
        const QString id = entry.id;
        connect(tap, &TapRow::clicked, this, [this, id] {
            // Set before accept(), so that code reacting to the close already finds the id.
            m_chosen = id;
            accept();
        });
    }
}
