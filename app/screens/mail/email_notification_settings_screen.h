#pragma once

#include <QCoro/QCoroTask>

#include "screens/mail/mail_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// "E-posta Bildirimleri": the outgoing mail account of the customer mails and their switch.
// An account is stored only after a test mail went out through it, from the sender to itself.
class EmailNotificationSettingsScreen : public MailPage {
    Q_OBJECT
public:
    explicit EmailNotificationSettingsScreen(QWidget* parent = nullptr);

private:
    QCoro::Task<> load() override;
    QCoro::Task<> saveAndTest();
    QCoro::Task<> setCustomerMail(bool on);
    QCoro::Task<> removeAccount();

    void buildContent(QWidget* page, QVBoxLayout* column);
    void refresh();

    QCheckBox* m_switch = nullptr;
    QLabel* m_switchText = nullptr;
    QWidget* m_switchBox = nullptr;
    QLabel* m_cardTitle = nullptr;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_port = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;

    bool m_customerMailOn = false;
};
