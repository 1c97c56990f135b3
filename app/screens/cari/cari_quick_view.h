#pragma once

#include <QWidget>

#include "models/employee.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The current-account list's side panel in a wide window: the selected person's badge, name,
// role, balance in words on a tinted box, phone, and the way into the full account page.
class CariQuickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    explicit CariQuickView(QWidget* parent = nullptr);

    void setPerson(const Employee& person, double balance);
    QString balanceText() const;

signals:
    void closeRequested();
    void openRequested(const Employee& person);

private:
    Employee m_person;
    QLabel* m_badge;
    QLabel* m_name;
    QLabel* m_role;
    QFrame* m_balanceBox;
    QLabel* m_balance;
    QWidget* m_phoneRow;
    QLabel* m_phone;
};
