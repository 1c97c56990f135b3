#pragma once

#include <QWidget>

#include <QCoroTask>

class AppState;
class LocalSessionService;
class QLabel;
class QLineEdit;
class QPushButton;

// "Yerel Profil Kodu": a person types the code of their account and this machine shows only
// what that account's role and department may see, until "Sahip Moduna Dön".
class LocalProfileScreen : public QWidget {
    Q_OBJECT
public:
    // `state`'s listeners are told of every switch; none tells nobody.
    explicit LocalProfileScreen(AppState* state = nullptr, QWidget* parent = nullptr);

    static bool visibleFor(const LocalSessionService& session);

private:
    QCoro::Task<> applyCode();
    QCoro::Task<> returnToOwner();
    // Whoever leaves a profile proves to be the owner when the machine has a way to ask.
    QCoro::Task<bool> confirmOwner();
    void announce();
    void refresh();

    AppState* m_state;
    QWidget* m_statusBox;
    QLabel* m_statusIcon;
    QLabel* m_status;
    QWidget* m_ownerPage;
    QWidget* m_profilePage;
    QLineEdit* m_code;
    QPushButton* m_applyButton;
    QLabel* m_error;
    bool m_checking = false;
};
