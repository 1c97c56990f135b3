/*
 * Keeps the ordered files and a picture cache keyed by path, so a file listed twice is read once.
 * A view's request for a missing picture starts a pool job and gets a null image; dataChanged
 * later makes the view ask again. Each change of rows first renumbers the cards, then emits
 * filesChanged.
 */
#include "screens/tools/tool_files_model.h"

#include <QFutureWatcher>
#include <QtConcurrent>

#include "utils/photo_reader.h"
#include "utils/work_pool.h"

namespace {

// A square picture that the image fills, cut to the square, read at a small size.
QImage squareThumbnail(const QString& path)
{
    const int side = ToolFilesModel::kThumbnailSize;
    return PhotoReader::read(path, QSize(side, side), PhotoReader::Fit::Cover);
}

}  // namespace

ToolFilesModel::ToolFilesModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const PickedFile& file) { return file.name(); }},
           {PathRole, [](const PickedFile& file) { return file.path(); }},
           {ThumbnailRole, [this](const PickedFile& file) { return thumbnail(file.path()); }}},
          parent)
{
    setMovable(true);
    // Moves arrive through the base class, so they are caught by signal; append and removeRows
    // announce their own changes.
    connect(this, &QAbstractItemModel::rowsMoved, this, [this] {
        renumber();
        emit filesChanged();
    });
}

QStringList ToolFilesModel::paths() const
{
    QStringList paths;
    for (const PickedFile& file : rows()) {
        paths.append(file.path());
    }
    return paths;
}

void ToolFilesModel::append(const QList<PickedFile>& files)
{
    if (files.isEmpty()) {
        return;
    }
    for (const PickedFile& file : files) {
        appendRow(file);
    }
    renumber();
    emit filesChanged();
}

bool ToolFilesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Refuses the whole request when part of it lies outside: with 3 rows, row 2 and count 2 give
    // 4 > 3.
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) {
        return false;
    }
    QList<int> places;
    for (int place = row; place < row + count; ++place) {
        places.append(place);
    }
    removeRowsAt(places);
    renumber();
    emit filesChanged();
    return true;
}

QImage ToolFilesModel::thumbnail(const QString& path) const
{
    if (const auto found = m_thumbnails.constFind(path); found != m_thumbnails.cend()) {
        return *found;
    }
    readThumbnail(path);
    return {};
}

void ToolFilesModel::readThumbnail(const QString& path) const
{
    // Repaints may ask again before the picture arrives. Paths stay in this set, and a null result
    // is cached too, so an unreadable image is not tried again.
    if (m_reading.contains(path)) {
        return;
    }
    m_reading.insert(path);
    auto* self = const_cast<ToolFilesModel*>(this);
    auto* watcher = new QFutureWatcher<QImage>(self);
    connect(watcher, &QFutureWatcher<QImage>::finished, self, [self, watcher, path] {
        self->m_thumbnails.insert(path, watcher->result());
        watcher->deleteLater();
        // Rows are looked up only now, because the file may have moved, gone or been listed twice
        // during the reading.
        for (int row = 0; row < self->rowCount(); ++row) {
            if (self->at(row).path() == path) {
                const QModelIndex changed = self->index(row);
                emit self->dataChanged(changed, changed, {ThumbnailRole});
            }
        }
    });
    watcher->setFuture(QtConcurrent::run(&WorkPool::instance(), squareThumbnail, path));
}

void ToolFilesModel::renumber()
{
    // Every card shows its place in the list.
    if (rowCount() > 0) {
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole});
    }
}
