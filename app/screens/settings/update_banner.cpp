/*
 * Builds a one-row box from an update record: an icon, a column of texts and a download button.
 * Everything is made once in the constructor from the record given, so another update needs a new
 * widget. The notes label exists only when there are notes.
 */
#include "screens/settings/update_banner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/update_checker_service.h"
#include "theme/app_theme.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"

UpdateBanner::UpdateBanner(const UpdateInfo& update, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("updateBanner"));
    const AppThemeData& theme = AppTheme::current();
    const QColor foreground = theme.scheme.onPrimaryContainer;
    setRoundedGround(this, theme.scheme.primaryContainer.name());
    auto* layout = paddedRow(this, QMargins(16, 12, 16, 12), 12);

    layout->addWidget(iconOnlyLabel(QStringLiteral("system_update"), foreground, 24, this), 0,
                      Qt::AlignVCenter);

    QVBoxLayout* texts = addTextColumn(layout, -1);
    // The label reads rich text for the bold number, so the version is escaped first: a "<" in it
    // would otherwise be read as markup.
    auto* line =
        namedLabel(QStringLiteral("updateBannerText"), this,
                   QStringLiteral("Yeni sürüm: v<b>%1</b>").arg(update.latest.toHtmlEscaped()));
    line->setTextFormat(Qt::RichText);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(foreground.name()));
    texts->addWidget(line);
    if (!update.notes.isEmpty()) {
        auto* notes = wrappedLabel(update.notes, this, QStringLiteral("updateBannerNotes"));
        notes->setFont(theme.font(12));
        notes->setStyleSheet(QStringLiteral("color: %1;").arg(foreground.name()));
        texts->addWidget(notes);
    }

    auto* download = variantButton(QStringLiteral("updateDownload"), QStringLiteral("filled"), this,
                                   QStringLiteral("İndir"));
    layout->addWidget(download, 0, Qt::AlignVCenter);
    // The lambda keeps its own copy of the update, because the constructor's reference may be gone
    // by the time of the click.
    connect(download, &QPushButton::clicked, this,
            [update] { UpdateCheckerService::openDownloadPage(update); });
}
