#include "screens/help/help_center_model.h"

#include "content/help_search_service.h"

HelpCenterModel::HelpCenterModel(QObject* parent) : QAbstractListModel(parent)
{
    setQuery({});
}

int HelpCenterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HelpCenterModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) {
        return {};
    }
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.topic ? row.topic->title : row.heading;
    case IsHeadingRole:
        return !row.topic;
    case IdRole:
        return row.topic ? row.topic->id : QString();
    default:
        return {};
    }
}

void HelpCenterModel::setQuery(const QString& text)
{
    beginResetModel();
    m_rows.clear();
    if (text.trimmed().isEmpty()) {
        for (const auto& [category, topics] : HelpSearchService::byCategory()) {
            m_rows.append({category, std::nullopt});
            for (const HelpTopic& topic : topics) {
                m_rows.append({{}, topic});
            }
        }
    } else {
        for (const HelpTopic& topic : HelpSearchService::search(text)) {
            m_rows.append({{}, topic});
        }
    }
    endResetModel();
}

const HelpTopic* HelpCenterModel::topicAt(int row) const
{
    const Row& found = m_rows.at(row);
    return found.topic ? &*found.topic : nullptr;
}
