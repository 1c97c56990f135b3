/*
 * Keeps the issues of the latest scan as list rows and numbers them with tokens, by which a fix in
 * progress is remembered. A token is m_firstToken plus the row, so records carry no number of
 * their own: RunningRole works the token out from the record's position, and rowOf() turns a token
 * back into a row. setRunning() changes m_running and tells the views through dataChanged.
 */
#include "screens/settings/consistency_issue_model.h"

#include <algorithm>

#include "theme/material_shades.h"

ConsistencyIssueModel::ConsistencyIssueModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const ConsistencyIssue& i) { return i.title; }},
                    {Qt::ToolTipRole, [](const ConsistencyIssue& i) { return i.detail; }},
                    {DetailRole, [](const ConsistencyIssue& i) { return i.detail; }},
                    {SeverityRole, [](const ConsistencyIssue& i) { return int(i.severity); }},
                    {HasFixRole, [](const ConsistencyIssue& i) { return i.fix.has_value(); }},
                    // A record's row is its place in the list the model holds.
                    {RunningRole,
                     [this](const ConsistencyIssue& i) {
                         // The row is the distance from the start of rows(), so this function must
                         // be given the stored record itself; the address of a copy would yield a
                         // meaningless token.
                         return isRunning(tokenAt(int(&i - rows().constData())));
                     }}},
                   parent)
{}

void ConsistencyIssueModel::setIssues(QList<ConsistencyIssue> issues)
{
    // A first scan with 3 issues takes tokens 1 to 3 and leaves m_nextToken at 5, where the next
    // scan starts. The extra 1 moves the range on after an empty scan too. m_running is left
    // alone, so a fix from an earlier scan still counts in anyRunning() until it is reported as
    // ended.
    m_firstToken = m_nextToken;
    m_nextToken += quint64(issues.size()) + 1;
    setRows(std::move(issues));
}

int ConsistencyIssueModel::fixableCount() const
{
    return int(std::count_if(rows().cbegin(), rows().cend(),
                             [](const ConsistencyIssue& issue) { return issue.fix.has_value(); }));
}

int ConsistencyIssueModel::rowOf(quint64 token) const
{
    if (token < m_firstToken || token >= m_firstToken + quint64(rows().size())) {
        return -1;
    }
    return int(token - m_firstToken);
}

void ConsistencyIssueModel::setRunning(quint64 token, bool running)
{
    if (running) {
        m_running.insert(token);
    } else {
        m_running.remove(token);
    }
    // A fix may end after a new scan replaced its row; its token is then dropped from the set and
    // there is no row to repaint.
    const int row = rowOf(token);
    if (row >= 0) {
        emit dataChanged(index(row), index(row), {RunningRole});
    }
}

QColor ConsistencyIssueModel::severityColor(ConsistencyIssueSeverity severity)
{
    return severity == ConsistencyIssueSeverity::critical ? Shade::red800 : Shade::orange800;
}
