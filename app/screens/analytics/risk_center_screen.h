#pragma once

#include <QCoroTask>

#include "providers/risk_center_service.h"
#include "widgets/shell_page.h"

class AppState;
class QListView;
class ReportFrame;
class RiskListModel;

// "Risk Merkezi": every record that needs attention now, by category, critical ones first; a
// line opens its record's screen and the list reads again when that closes.
class RiskCenterScreen : public ShellPage {
    Q_OBJECT
public:
    explicit RiskCenterScreen(AppState& state, QWidget* parent = nullptr);

    QCoro::Task<> load();
    // True until the first list is read.
    bool isLoading() const { return m_loading; }
    RiskListModel* model() const { return m_model; }
    QListView* list() const { return m_list; }
    // Pushes the screen of the item's record; false when it needs a record the line lacks (a
    // person missing from the list) or this machine does not offer it.
    bool open(const RiskItem& item);

signals:
    // A load finished, well or not.
    void loaded();

private:
    QWidget* pageFor(const RiskItem& item);

    void showItems(QList<RiskItem> items);

    AppState& m_state;
    ReportFrame* m_frame;
    QListView* m_list;
    RiskListModel* m_model;
    bool m_loading = true;
};
