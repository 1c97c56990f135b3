#pragma once

#include <QCoroTask>

#include "widgets/dashboard_sheet.h"

class AppState;
class QLabel;
class QStackedWidget;
class QTextEdit;

// "Bugünün Özeti": today's summary text as the daily summary builds it, to copy or share.
class DailySummarySheet : public DashboardSheet {
    Q_OBJECT
public:
    static constexpr int kLoadingHeight = 160;
    static constexpr int kTextMaxHeight = 320;
    static const QString kCopiedMessage;

    DailySummarySheet(AppState& state, QWidget* context);

    // Opens the sheet over the window of `context`; it deletes itself when closed.
    static DailySummarySheet* showOver(QWidget* context, AppState& state);

    QString text() const { return m_text; }
    bool isLoading() const { return m_loading; }

private:
    QCoro::Task<> build();
    void copy();
    void share();

    AppState& m_state;
    QStackedWidget* m_pages;
    QTextEdit* m_textView;
    QWidget* m_errorPage;
    QLabel* m_error;
    QString m_text;
    bool m_loading = true;
};
