#pragma once

#include <QCoroTask>

#include "engine/consistency_check_service.h"
#include "widgets/shell_page.h"

class BusySpinner;
class ConsistencyIssueDelegate;
class ConsistencyIssueModel;
class QLabel;
class QListView;
class QPushButton;
class QTimer;
class ReportFrame;

// "Veri Tutarlılığı Kontrolü": scans this machine's linked records (cash entry ↔ current
// account, purchase invoice ↔ current account) and lists what disagrees, with a fix per issue
// and "Tümünü Düzelt". Every successful fix is followed by a full rescan.
class ConsistencyCheckScreen : public ShellPage {
    Q_OBJECT
public:
    explicit ConsistencyCheckScreen(QWidget* parent = nullptr);

    // Scans again; a failure takes the list's place with its reason.
    QCoro::Task<> run();
    // The fix of the issue in `row`, then a rescan; nothing when it has none or runs already.
    QCoro::Task<> fixOne(int row);
    // Every fix in list order, one after another, then a rescan; stops at the first failure.
    QCoro::Task<> fixAll();

    bool isScanning() const;
    bool isFixingAll() const { return m_fixingAll; }
    ConsistencyIssueModel* model() const { return m_model; }

signals:
    // A scan finished, well or not.
    void scanned();
    // A fix (single or all) finished, well or not, with its rescan when it succeeded.
    void fixFinished();

private:
    QWidget* buildSummary(QWidget* parent);
    void showIssues();
    void setFixingAll(bool fixing);
    void updateRings();

    ReportFrame* m_frame;
    QLabel* m_summaryTitle;
    QLabel* m_summarySubtitle;
    QPushButton* m_fixAll;
    BusySpinner* m_fixAllRing;
    QListView* m_list;
    ConsistencyIssueModel* m_model;
    ConsistencyIssueDelegate* m_delegate;
    QTimer* m_ringTimer;
    bool m_fixingAll = false;
};
