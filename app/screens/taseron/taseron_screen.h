#pragma once

#include <QPixmap>

#include <QCoroTask>

#include "models/employee.h"
#include "models/taseron_calisani.h"
#include "widgets/popup_actions.h"
#include "widgets/record_table_model.h"
#include "widgets/shell_page.h"

class AppState;
class ListScreenFrame;

// One subcontractor firm's site crew: "Cari Hesabı Aç" into the firm's current account, then
// every member by name with whether the papers are complete. A member's menu turns the papers
// over or deletes the member with "Geri Al"; "Çalışan Ekle" adds one.
class TaseronScreen : public ShellPage {
    Q_OBJECT
public:
    explicit TaseronScreen(Employee firm, AppState* state = nullptr, QWidget* parent = nullptr);

    const Employee& firm() const { return m_firm; }
    bool isLoading() const;
    RecordTableModel<TaseronCalisani>* model() const { return m_model; }

    QCoro::Task<> load();
    // A member that cannot be stored says why and shows the dialog again as typed.
    QCoro::Task<> showAddDialog();
    QCoro::Task<> togglePapers(TaseronCalisani member);
    void remove(qint64 memberId);
    // The member's menu: the papers toggle and "Sil".
    QList<PopupAction> menuOf(const TaseronCalisani& member);
    void openAccount();

    // "Kalıpçı · Evrakı eksik", or the papers text alone without a job.
    static QString subtitle(const TaseronCalisani& member);

signals:
    void loaded();

private:
    Employee m_firm;
    AppState* m_state;
    ListScreenFrame* m_frame;
    RecordTableModel<TaseronCalisani>* m_model;
    QPixmap m_complete;
    QPixmap m_missing;
};
