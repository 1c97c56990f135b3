/*
 * Lists the versions of one document in a dialog and hands back the one tapped. The constructor
 * turns its own copy of the list round and gives each item its index in that copy. A tap goes back
 * through this index to the record, which chosen() returns after the dialog is accepted.
 */
#include "screens/personal_docs/versions_sheet.h"

#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

#include "theme/app_theme.h"
#include "widgets/hint_label.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kIndexRole = Qt::UserRole + 1;

}  // namespace

VersionsSheet::VersionsSheet(const QList<DocumentRecord>& versions, QWidget* parent)
    : QDialog(parent), m_versions(versions), m_list(new QListView(this))
{
    setObjectName(QStringLiteral("versionsSheet"));
    setWindowTitle(QStringLiteral("Sürümler"));
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->addWidget(fontLabel(QStringLiteral("Sürümler"), theme.appBarTitle(), this));

    // Must come before the loop, which stores indexes into the reversed list: v1, v2, v3 become
    // v3, v2, v1, so index 0 is v3.
    std::reverse(m_versions.begin(), m_versions.end());
    auto* model = new QStandardItemModel(this);
    for (int index = 0; index < m_versions.size(); ++index) {
        const DocumentRecord& version = m_versions.at(index);
        // The version number in a filled circle.
        auto* item = new QStandardItem(
            QIcon(TilePainter::roundBadge(32, theme.scheme.primaryContainer,
                                          QStringLiteral("v%1").arg(version.version),
                                          theme.scheme.onPrimaryContainer, theme.font(12, 700))),
            version.shownTitle() + QLatin1Char('\n') +
                QStringLiteral("%1 sayfa").arg(version.pageCount));
        item->setData(index, kIndexRole);
        item->setEditable(false);
        item->setToolTip(QStringLiteral("Aç"));
        model->appendRow(item);
    }
    m_list->setObjectName(QStringLiteral("versionsList"));
    m_list->setModel(model);
    m_list->setIconSize(QSize(32, 32));
    m_list->setSpacing(4);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Stored before accept(), so the record is there when the caller learns that the dialog
        // was accepted. Left without a tap, m_chosen stays empty.
        m_chosen = m_versions.value(index.data(kIndexRole).toInt());
        accept();
    });
    column->addWidget(m_list);
    resize(360, 420);
}
