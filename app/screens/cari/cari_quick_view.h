#pragma once

#include "widgets/worker_quick_view.h"

class QLabel;
class QWidget;

// The current-account list's side panel in a wide window: the worker panel with a larger
// badge, the person's role under the name, the balance in words on the tinted box, the phone
// under it.
class CariQuickView : public WorkerQuickView {
    Q_OBJECT
public:
    explicit CariQuickView(QWidget* parent = nullptr);

    void setPerson(const Employee& person, double balance);
    QString balanceText() const;

private:
    QLabel* m_role;
    QLabel* m_balance;
    QWidget* m_phoneRow;
    QLabel* m_phone;
};
