/*
 * Shows photo paths as wrapping tiles and asks its owner, by signal, to add or remove one; the
 * shown list changes only when setPhotos() is called again. That call fills the model with the
 * paths plus two empty rows, and two real buttons are laid over the cells of those rows. Each new
 * path starts a coroutine that reads its picture into a hash, from which the delegate gets it
 * through PictureRole. The row count and the width together give the height.
 */
#include "screens/sites/site_photo_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <optional>

#include <QCoroTask>

#include "operations/site_report_operations.h"
#include "screens/sites/site_photo_tile_delegate.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/record_list_view.h"

namespace {

// The step from one tile to the next: 84 + 8 = 92 pixels, the same size the delegate's sizeHint()
// gives a cell.
constexpr int kCell = SitePhotoGrid::kTile + SitePhotoGrid::kGap;
// The two add tiles stand on the rows after the photos.
constexpr int kAddTiles = 2;

}  // namespace

SitePhotoGrid::SitePhotoGrid(QWidget* parent) : QListView(parent)
{
    setObjectName(QStringLiteral("photoGrid"));
    m_model = new RowListModel<QString>(
        {{PathRole, [](const QString& path) { return path; }},
         {Qt::ToolTipRole, [](const QString& path) { return path; }},
         {PictureRole,
          [this](const QString& path) { return QVariant::fromValue(m_pictures.value(path)); }}},
        this);
    setModel(m_model);
    setItemDelegate(new SitePhotoTileDelegate(this));
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seeThroughList(this);
    // Reached by Tab, as the tiles' remove buttons were: Delete removes the current photo.
    setFocusPolicy(Qt::TabFocus);
    // The last tile's gap lies past the right edge, so a tile wraps only when it would not fit
    // (one more pixel, as the list counts its right edge inside).
    setViewportMargins(0, 0, -kGap - 1, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const auto& scheme = AppTheme::current().scheme;
    const auto addTile = [&](const char* name, const QString& icon, const QString& text) {
        auto* tile = new QToolButton(viewport());
        tile->setObjectName(QLatin1String(name));
        tile->setFixedSize(kTile, kTile);
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setIcon(MaterialIcons::icon(icon, scheme.primary, 28));
        tile->setIconSize(QSize(28, 28));
        tile->setText(text);
        tile->setStyleSheet(
            QStringLiteral("QToolButton { border: 1px dashed %1; border-radius: 10px; }")
                .arg(scheme.outline.name()));
        // There is no camera here: both tiles choose a picture file.
        connect(tile, &QToolButton::clicked, this, &SitePhotoGrid::addRequested);
        return tile;
    };
    m_camera = addTile("cameraTile", QStringLiteral("photo_camera"), QStringLiteral("Çek"));
    m_gallery = addTile("galleryTile", QStringLiteral("photo"), QStringLiteral("Galeri"));
    // Puts the two empty rows in at once, so photoCount() starts at 0 and not at -2, and both
    // buttons have a cell to stand on.
    setPhotos({});
}

void SitePhotoGrid::setPhotos(const QStringList& paths)
{
    QStringList rows = paths;
    for (int i = 0; i < kAddTiles; ++i) {
        rows.append(QString());
    }
    // The rows go in before any picture is asked for, because readPicture() looks for its path
    // among them when the picture arrives.
    m_model->setRows(rows);
    for (const QString& path : paths) {
        if (!m_pictures.contains(path)) {
            readPicture(path);
        }
    }
    updateGeometry();
}

int SitePhotoGrid::photoCount() const
{
    return m_model->rowCount() - kAddTiles;
}

QRect SitePhotoGrid::removeRect(int row) const
{
    return SitePhotoTileDelegate::removeRect(visualRect(m_model->index(row, 0)));
}

void SitePhotoGrid::readPicture(const QString& path)
{
    // Read once: a null image marks it as asked, and stays when the picture cannot be read.
    m_pictures.insert(path, QImage());
    // The grid and the path are passed as arguments, not captured: arguments live in the
    // coroutine's frame, while the lambda itself is gone after this statement.
    [](QPointer<SitePhotoGrid> self, QString file) -> QCoro::Task<> {
        std::optional<QImage> picture;
        try {
            picture = co_await SiteReportOperations::preview(file, kTile * 2);
        } catch (...) {
            // The photo mark stays, without a message.
        }
        // The grid may have been destroyed during the wait, so nothing of it is touched before
        // this test.
        if (!self || !picture) {
            co_return;
        }
        self->m_pictures.insert(file, *picture);
        const QList<QString>& rows = self->m_model->rows();
        // The loop does not stop at the first match, since the same path may stand in several
        // rows; a path removed meanwhile matches none and only its picture is kept.
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row] == file) {
                const QModelIndex index = self->m_model->index(row, 0);
                emit self->m_model->dataChanged(index, index, {PictureRole});
            }
        }
    }(this, path);
}

int SitePhotoGrid::heightForWidth(int width) const
{
    // The last column needs no gap after it, hence the added kGap. At width 360 this is 368 / 92 =
    // 4 columns; three photos and two add tiles are 5 cells, so 2 rows and 2 * 92 - 8 = 176
    // pixels. A width below one tile still counts as one column.
    const int columns = std::max(1, (width + kGap) / kCell);
    const int rows = (int(m_model->rowCount()) + columns - 1) / columns;
    return rows * kCell - kGap;
}

QSize SitePhotoGrid::sizeHint() const
{
    return {kTile, heightForWidth(width())};
}

QSize SitePhotoGrid::minimumSizeHint() const
{
    return {kTile, kTile};
}

void SitePhotoGrid::updateGeometries()
{
    QListView::updateGeometries();
    // The base class can call this while the constructor is still running. The gallery tile is
    // made last, so once it is set the camera tile and the model exist too.
    if (!m_gallery) {
        return;
    }
    const int count = int(m_model->rowCount());
    m_camera->move(visualRect(m_model->index(count - 2, 0)).topLeft());
    m_gallery->move(visualRect(m_model->index(count - 1, 0)).topLeft());
    // Not every container asks for height-for-width: the view keeps room for every row.
    if (width() > 0 && minimumHeight() != heightForWidth(width())) {
        setMinimumHeight(heightForWidth(width()));
    }
}

void SitePhotoGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const QString path = index.data(PathRole).toString();
    // An add tile's row and a click outside the cells both give an empty path, so neither can ask
    // for a removal.
    if (event->button() == Qt::LeftButton && !path.isEmpty() &&
        removeRect(index.row()).contains(event->position().toPoint())) {
        emit removeRequested(path);
    }
}

void SitePhotoGrid::keyPressEvent(QKeyEvent* event)
{
    const QString path = currentIndex().data(PathRole).toString();
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !path.isEmpty()) {
        emit removeRequested(path);
        return;
    }
    QListView::keyPressEvent(event);
}
