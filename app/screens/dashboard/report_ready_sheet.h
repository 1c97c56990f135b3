#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include "screens/dashboard/dashboard_sheet.h"

// What to do with a finished report: open it, share it, print it with a preview or straight
// to a chosen printer. Each choice closes the sheet first.
class ReportReadySheet : public DashboardSheet {
    Q_OBJECT
public:
    ReportReadySheet(const QString& path, const QByteArray& bytes, const QString& shareText,
                     QWidget* context);

    // Opens the sheet over the window of `context`; it deletes itself when closed.
    static ReportReadySheet* showOver(QWidget* context, const QString& path,
                                      const QByteArray& bytes, const QString& shareText);

private:
    void addRow(const QString& symbol, const QString& title, const QString& subtitle,
                const QString& name, std::function<void()> action);
    // Closes the sheet, then runs the action; a platform failure shows in a snack bar.
    void closeThen(const std::function<void()>& action);

    QString m_path;
    QByteArray m_bytes;
    QString m_shareText;
    QWidget* m_context;
};
