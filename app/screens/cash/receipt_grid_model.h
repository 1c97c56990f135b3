#pragma once

#include <QHash>
#include <QImage>
#include <QList>

#include <optional>

#include "models/receipt.h"
#include "widgets/row_list_model.h"

// The receipts of one book in the order given (newest first), each with the picture read for
// its card. A picture is kept across reloads while the receipt's id and path stay the same.
class ReceiptGridModel : public RowListModel<Receipt> {
public:
    enum Role {
        // "dd.MM.yyyy · HH:mm"
        TimeTextRole = Qt::UserRole + 1,
        // The card's picture; a null image while it is read or when it could not be.
        PictureRole,
    };
    enum class PictureState { pending, shown, broken };

    explicit ReceiptGridModel(QObject* parent = nullptr);

    void setReceipts(QList<Receipt> receipts);
    const QList<Receipt>& receipts() const { return rows(); }
    // Takes the receipt out; yields it, or nothing when it is no longer listed.
    std::optional<Receipt> take(qint64 id);

    // The picture read for the receipt's stored path; a null image shows the broken-image box.
    void setPicture(const Receipt& receipt, const QImage& image);
    // The receipts whose picture has not been read yet, in list order.
    QList<Receipt> withoutPicture() const;
    PictureState pictureState(qint64 id) const;

private:
    struct Picture {
        QString path;
        QImage image;
    };

    QHash<qint64, Picture> m_pictures;
};
