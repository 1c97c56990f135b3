#pragma once

#include <QDateTime>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

#include "screens/mail/mail_form.h"
#include "services/email_account_settings.h"

class AppState;
class BusySpinner;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// "E-posta": connects the firm's shared mailbox and brings the PDF and image attachments of
// new mail into the import confirmation. Connecting stores the account and imports at once;
// later imports run on "Yeni E-postaları Kontrol Et". Also opens a web-mail page.
class EmailImportScreen : public MailPage {
    Q_OBJECT
public:
    explicit EmailImportScreen(AppState& state, QWidget* parent = nullptr);

private:
    QCoro::Task<> load() override;
    QCoro::Task<> connectAndSave();
    QCoro::Task<> checkNow();
    QCoro::Task<> removeAccount();
    QCoro::Task<> openWebmail();
    QCoro::Task<> openConfirmScreen(QStringList paths);

    void buildContent(QWidget* page, QVBoxLayout* column);
    QWidget* buildForm(QWidget* parent);
    QWidget* buildAccountCard(QWidget* parent);
    void setBusy(bool busy);
    void refresh();
    // Keeps the import's unreadable messages on the card; true when there were any (then the
    // snack bar has named them).
    bool showUnreadable(const QStringList& names);

    AppState& m_state;
    QWidget* m_form = nullptr;
    QLineEdit* m_host = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_ssl = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_connect = nullptr;
    BusySpinner* m_connectSpinner = nullptr;
    QWidget* m_card = nullptr;
    QLabel* m_cardUser = nullptr;
    QLabel* m_cardServer = nullptr;
    QLabel* m_cardStatus = nullptr;
    QLabel* m_cardUnreadable = nullptr;
    QPushButton* m_check = nullptr;
    QPushButton* m_remove = nullptr;
    QLineEdit* m_webmail = nullptr;
    QPushButton* m_openWebmail = nullptr;

    std::optional<EmailAccountSettings> m_account;
    std::optional<QDateTime> m_lastCheck;
    int m_lastCount = 0;
    // The messages the last import could not read, named; they stay until the next import.
    QStringList m_unreadable;
};
