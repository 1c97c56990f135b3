#pragma once

#include <QString>
#include <QStyledItemDelegate>

#include "widgets/row_list_model.h"

struct GelirSatiri {
    QString name;
    QString subtitle;
    QString amount;
};

// The rows of the revenue report's two lists: a name, an optional small line under it and the
// amount at the end. DisplayRole is the name.
class GelirSatiriModel : public RowListModel<GelirSatiri> {
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, AmountRole };
    using Row = GelirSatiri;

    explicit GelirSatiriModel(QObject* parent = nullptr);
};

// A row of GelirSatiriModel as a card with the list's symbol.
class GelirSatiriDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;

    GelirSatiriDelegate(QString icon, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QString m_icon;
};
