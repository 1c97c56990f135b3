#pragma once

#include <QList>

#include <optional>

#include "content/help_topic.h"
#include "widgets/row_list_model.h"

struct HelpCenterRow {
    QString heading;
    std::optional<HelpTopic> topic;
};

// The help centre's rows: while nothing is typed, each category's heading followed by its
// topics; else the found topics alone.
class HelpCenterModel : public RowListModel<HelpCenterRow> {
public:
    enum Role { IsHeadingRole = Qt::UserRole + 1, IdRole };

    explicit HelpCenterModel(QObject* parent = nullptr);

    void setQuery(const QString& text);
    // Null for a heading row.
    const HelpTopic* topicAt(int row) const;
};
