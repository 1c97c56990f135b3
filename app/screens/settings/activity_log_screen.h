#pragma once

#include <QWidget>

#include <QCoroTask>

class ActivityLogModel;
class AppState;
class ListRead;
class LoadingStack;
class QLabel;
class QListView;
class QToolButton;

// "İşlem Geçmişi": the newest entries of this machine's activity log, newest first, and the
// emptying of the whole log after a question.
class ActivityLogScreen : public QWidget {
    Q_OBJECT
public:
    explicit ActivityLogScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const;

private:
    // A later load keeps the old rows on screen until the new ones arrive.
    QCoro::Task<> load();
    QCoro::Task<> clear();

    AppState& m_state;
    QToolButton* m_clear;
    LoadingStack* m_body;
    QLabel* m_empty;
    QListView* m_list;
    ActivityLogModel* m_model;
    ListRead* m_read;
};
