#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

#include <QCoroTask>

#include "services/network_mode.h"

class AppState;
class LocalSessionService;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QVBoxLayout;

// "Ofis Paylaşımı (Ağ)": the machine's network role (alone, office server or client of one),
// applied at once; in server mode also the addresses to reach it, the account warning, the
// tunnel and the permanent connection code.
class NetworkSettingsScreen : public QWidget {
    Q_OBJECT
public:
    // `state` is reloaded after an apply; none skips that.
    explicit NetworkSettingsScreen(AppState* state = nullptr, QWidget* parent = nullptr);

    // The administration screens are the owner's: a restricted local profile does not see them.
    static bool visibleFor(const LocalSessionService& session);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }

private:
    QCoro::Task<> load();
    void loadLocalIps();
    QCoro::Task<> testConnection();
    QCoro::Task<> apply();
    void removeNamedTunnel();
    void openUsers();
    void chooseMode(NetworkMode mode);
    void setBusy(bool busy);
    void watchTunnel();
    // Shows what the state asks for; reads the server's state afresh.
    void refresh();
    int typedPort() const;
    void buildBody(QWidget* body, QVBoxLayout* layout);
    QWidget* buildServerPart(QWidget* parent);
    QWidget* buildClientPart(QWidget* parent);

    AppState* m_state;
    QStackedWidget* m_pages;
    QRadioButton* m_local;
    QRadioButton* m_server;
    QRadioButton* m_client;
    QWidget* m_serverPart;
    QWidget* m_clientPart;
    QLineEdit* m_port;
    QLabel* m_addresses;
    QLabel* m_serverState;
    QLabel* m_noUsers;
    QWidget* m_codePart;
    QPlainTextEdit* m_code;
    QCheckBox* m_tunnelSwitch;
    QWidget* m_permanentPart;
    QLabel* m_permanentAddress;
    QLabel* m_permanentStatus;
    QPushButton* m_removePermanent;
    QLabel* m_tunnelNote;
    QWidget* m_tunnelBox;
    QLabel* m_tunnelAddressLabel;
    QLabel* m_tunnelStatusLine;
    QLineEdit* m_serverAddress;
    QLineEdit* m_username;
    QLineEdit* m_pin;
    QPushButton* m_testButton;
    QLabel* m_testResult;
    QPushButton* m_applyButton;

    NetworkMode m_mode = NetworkMode::local;
    bool m_loading = true;
    bool m_busy = false;
    bool m_watchingTunnel = false;
    std::optional<QString> m_testText;
    QStringList m_localAddresses;
    int m_userCount = 0;
    // Why the accounts could not be counted; empty when they were.
    QString m_usersUnread;
    QString m_tunnelStatus;
    std::optional<QString> m_tunnelAddress;
    std::optional<QString> m_permanent;
};
