#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "operations/approval_operations.h"
#include "widgets/list_screen_frame.h"
#include "widgets/shell_page.h"

class AppState;
class NewOnayTalebiDialog;
class OnayDecisionDialog;

// "Onay Talepleri": advance, expense and leave requests with their state, filtered by the chips;
// "Yeni Talep" files one from every machine. Only the owner's view decides a pending request; on
// a client the office's requests are shown (a non-owner sees only the linked person's).
class OnayTalepleriScreen : public ShellPage {
    Q_OBJECT
public:
    explicit OnayTalepleriScreen(AppState& state, QWidget* parent = nullptr);

    bool isLoading() const { return m_frame->isLoading(); }
    // The first load's failure, shown in place of the list; empty otherwise.
    const QString& errorText() const { return m_frame->body()->errorText(); }
    const ApprovalOperations::Viewer& viewer() const { return m_viewer; }
    const QList<OnayTalebi>& requests() const { return m_requests; }
    const QList<CashBook>& books() const { return m_books; }
    RecordTableModel<OnayTalebi>* model() const { return m_model; }
    RecordListView* list() const { return m_frame->list(); }
    QString filterKey() const { return m_filter; }
    void setFilterKey(const QString& key);

    QCoro::Task<> load();
    // The dialogs, opened without blocking; the write follows a confirmed close, and a write
    // that fails shows the dialog again as typed. A card that may not be decided opens nothing.
    NewOnayTalebiDialog* openNewRequest();
    OnayDecisionDialog* openDecision(const OnayTalebi& talep);
    // Each yields whether it is settled: stored, or, for a decision, decided meanwhile
    // elsewhere (the snack says so and the list shows the decision that stands).
    QCoro::Task<bool> send(OnayTalebi talep);
    QCoro::Task<bool> decide(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                             std::optional<QString> reason);

private:
    QString titleOf(const OnayTalebi& talep) const;

    AppState& m_state;
    ApprovalOperations::Viewer m_viewer;
    QList<OnayTalebi> m_requests;
    QList<CashBook> m_books;
    QList<Project> m_projects;
    QHash<qint64, QString> m_projectNames;
    QString m_filter;
    RecordTableModel<OnayTalebi>* m_model;
    ListScreenFrame* m_frame;
};
