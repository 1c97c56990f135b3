#include "screens/tools/tool_files_model.h"

#include <QFutureWatcher>
#include <QImageReader>
#include <QtConcurrent>

namespace {

// A square picture that the image fills, cut to the square, read at a small size.
QImage squareThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (full.isValid()) {
        reader.setScaledSize(full.scaled(ToolFilesModel::kThumbnailSize,
                                         ToolFilesModel::kThumbnailSize,
                                         Qt::KeepAspectRatioByExpanding));
    }
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    const int side = std::min(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

}  // namespace

ToolFilesModel::ToolFilesModel(QObject* parent) : QAbstractListModel(parent) {}

QStringList ToolFilesModel::paths() const
{
    QStringList paths;
    for (const PickedFile& file : m_files) {
        paths.append(file.path());
    }
    return paths;
}

void ToolFilesModel::append(const QList<PickedFile>& files)
{
    if (files.isEmpty()) {
        return;
    }
    beginInsertRows({}, int(m_files.size()), int(m_files.size() + files.size() - 1));
    m_files.append(files);
    endInsertRows();
    renumber();
    emit filesChanged();
}

int ToolFilesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_files.size());
}

QVariant ToolFilesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.size()) {
        return {};
    }
    const PickedFile& file = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return file.name();
    case PathRole:
        return file.path();
    case ThumbnailRole:
        if (const auto found = m_thumbnails.constFind(file.path()); found != m_thumbnails.cend()) {
            return *found;
        }
        readThumbnail(file.path());
        return QImage();
    default:
        return {};
    }
}

bool ToolFilesModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || count != 1 || sourceRow < 0 ||
        sourceRow >= m_files.size() || destinationChild < 0 || destinationChild > m_files.size()) {
        return false;
    }
    if (!beginMoveRows({}, sourceRow, sourceRow, {}, destinationChild)) {
        return false;
    }
    m_files.move(sourceRow, destinationChild > sourceRow ? destinationChild - 1 : destinationChild);
    endMoveRows();
    renumber();
    emit filesChanged();
    return true;
}

bool ToolFilesModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > m_files.size()) {
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    m_files.remove(row, count);
    endRemoveRows();
    renumber();
    emit filesChanged();
    return true;
}

void ToolFilesModel::readThumbnail(const QString& path) const
{
    if (m_reading.contains(path)) {
        return;
    }
    m_reading.insert(path);
    auto* self = const_cast<ToolFilesModel*>(this);
    auto* watcher = new QFutureWatcher<QImage>(self);
    connect(watcher, &QFutureWatcher<QImage>::finished, self, [self, watcher, path] {
        self->m_thumbnails.insert(path, watcher->result());
        watcher->deleteLater();
        for (int row = 0; row < self->m_files.size(); ++row) {
            if (self->m_files.at(row).path() == path) {
                const QModelIndex changed = self->index(row);
                emit self->dataChanged(changed, changed, {ThumbnailRole});
            }
        }
    });
    watcher->setFuture(QtConcurrent::run(squareThumbnail, path));
}

void ToolFilesModel::renumber()
{
    // Every card shows its place in the list.
    if (!m_files.isEmpty()) {
        emit dataChanged(index(0), index(int(m_files.size()) - 1), {Qt::DisplayRole});
    }
}
