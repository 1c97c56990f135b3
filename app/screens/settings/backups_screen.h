#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class AppState;
class CardListModel;
class CardListStack;
class QLabel;

// "Otomatik Yedekler": the backups in the program folder, newest first, each restored after a
// question, shared or deleted. A restore runs in the background with its progress shown; the
// app state, when given, is read again after it and a failure of that reading is reported.
class BackupsScreen : public QWidget {
    Q_OBJECT
public:
    explicit BackupsScreen(AppState* state = nullptr, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }

    // What a restore says, and whether the backup was put back.
    struct Restore {
        QString message;
        bool putBack = false;
    };
    // Puts the backup at `path` back, then reads `state` again when given: a failure of that
    // reading is no success.
    static QCoro::Task<Restore> restoreFrom(QString path, QPointer<AppState> state);

signals:
    // A backup was put back: the whole app state has to be read again.
    void restored();

private:
    void load();
    void openMenu(const QModelIndex& index, const QPoint& globalPos);
    QCoro::Task<> restore(QString path);
    void showProgress(int done, int total);
    void share(const QString& path);
    void remove(const QString& path);
    void setBusy(bool busy);

    QPointer<AppState> m_state;
    QLabel* m_progress;
    CardListStack* m_body;
    CardListModel* m_model;
    bool m_loading = true;
    bool m_busy = false;
};
