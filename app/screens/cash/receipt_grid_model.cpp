#include "screens/cash/receipt_grid_model.h"

#include <QSet>

ReceiptGridModel::ReceiptGridModel(QObject* parent) : QAbstractListModel(parent) {}

void ReceiptGridModel::setReceipts(QList<Receipt> receipts)
{
    beginResetModel();
    m_receipts = std::move(receipts);
    // Pictures of receipts gone or with another file are read again when shown.
    QSet<qint64> kept;
    for (const Receipt& receipt : m_receipts) {
        const qint64 id = receipt.id.value_or(0);
        const auto found = m_pictures.constFind(id);
        if (found != m_pictures.constEnd() && found->path == receipt.photoPath) {
            kept.insert(id);
        }
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        it = kept.contains(it.key()) ? std::next(it) : m_pictures.erase(it);
    }
    endResetModel();
}

const Receipt* ReceiptGridModel::receiptAt(int row) const
{
    return row >= 0 && row < m_receipts.size() ? &m_receipts.at(row) : nullptr;
}

std::optional<Receipt> ReceiptGridModel::take(qint64 id)
{
    for (int row = 0; row < m_receipts.size(); ++row) {
        if (m_receipts.at(row).id == id) {
            beginRemoveRows({}, row, row);
            const Receipt taken = m_receipts.takeAt(row);
            endRemoveRows();
            return taken;
        }
    }
    return std::nullopt;
}

void ReceiptGridModel::append(const Receipt& receipt)
{
    const int row = static_cast<int>(m_receipts.size());
    beginInsertRows({}, row, row);
    m_receipts.append(receipt);
    endInsertRows();
}

void ReceiptGridModel::setPicture(const Receipt& receipt, const QImage& image)
{
    const qint64 id = receipt.id.value_or(0);
    m_pictures.insert(id, Picture{receipt.photoPath, image});
    for (int row = 0; row < m_receipts.size(); ++row) {
        if (m_receipts.at(row).id == id) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {PictureRole, PictureStateRole});
        }
    }
}

QList<Receipt> ReceiptGridModel::withoutPicture() const
{
    QList<Receipt> waiting;
    for (const Receipt& receipt : m_receipts) {
        if (!m_pictures.contains(receipt.id.value_or(0))) {
            waiting.append(receipt);
        }
    }
    return waiting;
}

ReceiptGridModel::PictureState ReceiptGridModel::pictureState(qint64 id) const
{
    const auto found = m_pictures.constFind(id);
    if (found == m_pictures.constEnd()) {
        return PictureState::pending;
    }
    return found->image.isNull() ? PictureState::broken : PictureState::shown;
}

int ReceiptGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_receipts.size());
}

QVariant ReceiptGridModel::data(const QModelIndex& index, int role) const
{
    const Receipt* receipt = receiptAt(index.row());
    if (!receipt || index.parent().isValid()) {
        return {};
    }
    const qint64 id = receipt->id.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
    case NoteRole:
        return receipt->note;
    case ReceiptIdRole:
        return id;
    case TimeTextRole:
        return receipt->date().toString(QStringLiteral("dd.MM.yyyy · HH:mm"));
    case PictureRole: {
        const auto found = m_pictures.constFind(id);
        return found == m_pictures.constEnd() ? QImage() : found->image;
    }
    case PictureStateRole:
        return static_cast<int>(pictureState(id));
    default:
        return {};
    }
}
