#pragma once

#include <QColor>
#include <QSet>

#include "engine/consistency_check_service.h"
#include "widgets/row_list_model.h"

// The consistency check's issues in scan order. Each scan's issues get new tokens, so a fix
// that is running marks only the issue it was started from.
class ConsistencyIssueModel : public RowListModel<ConsistencyIssue> {
public:
    enum Role {
        DetailRole = Qt::UserRole + 1,
        SeverityRole,
        HasFixRole,
        // The issue's own fix runs now.
        RunningRole,
    };

    explicit ConsistencyIssueModel(QObject* parent = nullptr);

    // The rows of a new scan, under new tokens.
    void setIssues(QList<ConsistencyIssue> issues);
    int fixableCount() const;
    quint64 tokenAt(int row) const { return m_firstToken + quint64(row); }
    // The row of a token of the current scan; -1 once another scan replaced it.
    int rowOf(quint64 token) const;
    void setRunning(quint64 token, bool running);
    bool isRunning(quint64 token) const { return m_running.contains(token); }
    bool anyRunning() const { return !m_running.isEmpty(); }

    // Red for critical, orange for a warning.
    static QColor severityColor(ConsistencyIssueSeverity severity);

private:
    quint64 m_firstToken = 0;
    quint64 m_nextToken = 1;
    QSet<quint64> m_running;
};
