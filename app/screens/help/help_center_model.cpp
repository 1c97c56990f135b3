/*
 * Turns the typed text into one flat list of rows. A row that holds a topic is a topic row and one
 * without is a heading; the roles and topicAt() both rest on that.
 */
#include "screens/help/help_center_model.h"

#include "content/help_search_service.h"

HelpCenterModel::HelpCenterModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole,
            [](const HelpCenterRow& row) { return row.topic ? row.topic->title : row.heading; }},
           {IsHeadingRole, [](const HelpCenterRow& row) { return !row.topic; }},
           {IdRole,
            [](const HelpCenterRow& row) { return row.topic ? row.topic->id : QString(); }}},
          parent)
{
    // Fills the model at once with the full list by category.
    setQuery({});
}

void HelpCenterModel::setQuery(const QString& text)
{
    QList<HelpCenterRow> rows;
    // Spaces alone count as nothing typed; other text is searched as it was typed, untrimmed.
    if (text.trimmed().isEmpty()) {
        for (const auto& [category, topics] : HelpSearchService::byCategory()) {
            rows.append({category, std::nullopt});
            for (const HelpTopic& topic : topics) {
                rows.append({{}, topic});
            }
        }
    } else {
        for (const HelpTopic& topic : HelpSearchService::search(text)) {
            rows.append({{}, topic});
        }
    }
    setRows(std::move(rows));
}

const HelpTopic* HelpCenterModel::topicAt(int row) const
{
    const HelpCenterRow& found = at(row);
    // Points into the stored row, so it must not be kept past the next setQuery().
    return found.topic ? &*found.topic : nullptr;
}
