#include "screens/settings/consistency_issue_model.h"

#include <algorithm>

#include "theme/material_shades.h"

ConsistencyIssueModel::ConsistencyIssueModel(QObject* parent) : QAbstractListModel(parent) {}

void ConsistencyIssueModel::setIssues(QList<ConsistencyIssue> issues)
{
    beginResetModel();
    m_issues = std::move(issues);
    m_firstToken = m_nextToken;
    m_nextToken += quint64(m_issues.size()) + 1;
    endResetModel();
}

int ConsistencyIssueModel::fixableCount() const
{
    return int(std::count_if(m_issues.cbegin(), m_issues.cend(),
                             [](const ConsistencyIssue& issue) { return issue.fix.has_value(); }));
}

int ConsistencyIssueModel::rowOf(quint64 token) const
{
    if (token < m_firstToken || token >= m_firstToken + quint64(m_issues.size())) {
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
    const int row = rowOf(token);
    if (row >= 0) {
        emit dataChanged(index(row), index(row), {RunningRole});
    }
}

int ConsistencyIssueModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_issues.size());
}

QVariant ConsistencyIssueModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_issues.size()) {
        return {};
    }
    const ConsistencyIssue& issue = m_issues.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return issue.title;
    case Qt::ToolTipRole:
    case DetailRole:
        return issue.detail;
    case SeverityRole:
        return int(issue.severity);
    case HasFixRole:
        return issue.fix.has_value();
    case RunningRole:
        return isRunning(tokenAt(index.row()));
    default:
        return {};
    }
}

QColor ConsistencyIssueModel::severityColor(ConsistencyIssueSeverity severity)
{
    return severity == ConsistencyIssueSeverity::critical ? Shade::red800 : Shade::orange800;
}
