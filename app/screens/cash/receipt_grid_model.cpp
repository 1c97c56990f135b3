/*
 * Holds the receipts as rows and, apart from them, a table of their pictures keyed by id. The
 * table tells three states: no entry is a picture still to be read, a null image is a failed read,
 * anything else is shown. A loader asks withoutPicture() for work and answers through
 * setPicture().
 */
#include "screens/cash/receipt_grid_model.h"

#include <QSet>

ReceiptGridModel::ReceiptGridModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const Receipt& receipt) { return receipt.note; }},
                    {TimeTextRole,
                     [](const Receipt& receipt) {
                         return receipt.date().toString(QStringLiteral("dd.MM.yyyy · HH:mm"));
                     }},
                    {PictureRole,
                     [this](const Receipt& receipt) {
                         // Looked up at each call; m_pictures is built after the base class, so
                         // this must not run during the base's construction.
                         const auto found = m_pictures.constFind(receipt.id.value_or(0));
                         return found == m_pictures.constEnd() ? QImage() : found->image;
                     }}},
                   parent)
{}

void ReceiptGridModel::setReceipts(QList<Receipt> receipts)
{
    // Pictures of receipts gone or with another file are read again when shown.
    QSet<qint64> kept;
    for (const Receipt& receipt : receipts) {
        const qint64 id = receipt.id.value_or(0);
        const auto found = m_pictures.constFind(id);
        // A failed read is kept as well while the path stays the same. If receipt 7 gets another
        // path, its entry goes and withoutPicture() lists it again.
        if (found != m_pictures.constEnd() && found->path == receipt.photoPath) {
            kept.insert(id);
        }
    }
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        it = kept.contains(it.key()) ? std::next(it) : m_pictures.erase(it);
    }
    setRows(std::move(receipts));
}

std::optional<Receipt> ReceiptGridModel::take(qint64 id)
{
    for (int row = 0; row < rows().size(); ++row) {
        if (at(row).id == id) {
            // Copied before the row is removed. Its picture stays in the table, so a receipt put
            // back before the next setReceipts() needs no new read.
            const Receipt taken = at(row);
            removeRowsAt({row});
            return taken;
        }
    }
    return std::nullopt;
}

void ReceiptGridModel::setPicture(const Receipt& receipt, const QImage& image)
{
    const qint64 id = receipt.id.value_or(0);
    // Null images are stored too; otherwise withoutPicture() would go on listing a receipt that
    // cannot be read, and a loader looping until it is empty would not end.
    m_pictures.insert(id, Picture{receipt.photoPath, image});
    for (int row = 0; row < rows().size(); ++row) {
        if (at(row).id == id) {
            const QModelIndex changed = index(row);
            emit dataChanged(changed, changed, {PictureRole});
        }
    }
}

QList<Receipt> ReceiptGridModel::withoutPicture() const
{
    QList<Receipt> waiting;
    for (const Receipt& receipt : rows()) {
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
        // An id that is not listed can also end up here.
        return PictureState::pending;
    }
    return found->image.isNull() ? PictureState::broken : PictureState::shown;
}
