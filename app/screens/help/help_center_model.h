#pragma once

#include <QAbstractListModel>
#include <QList>

#include "content/help_topic.h"

// The help centre's rows: while nothing is typed, each category's heading followed by its
// topics; else the found topics alone.
class HelpCenterModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IsHeadingRole = Qt::UserRole + 1, IdRole };

    explicit HelpCenterModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setQuery(const QString& text);
    // Null for a heading row.
    const HelpTopic* topicAt(int row) const;

private:
    struct Row {
        QString heading;
        std::optional<HelpTopic> topic;
    };
    QList<Row> m_rows;
};
