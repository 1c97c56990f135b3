#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>

// The rows of the revenue report's two lists: a name, an optional small line under it and the
// amount at the end. DisplayRole is the name.
class GelirSatiriModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SubtitleRole = Qt::UserRole + 1, AmountRole };
    struct Row {
        QString name;
        QString subtitle;
        QString amount;
    };

    explicit GelirSatiriModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Row> m_rows;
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
