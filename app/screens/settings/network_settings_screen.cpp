/*
 * Lets a person choose whether this computer works alone, serves its data to others or connects to
 * a server, and puts that choice into effect. Widgets hold what is typed, members such as m_mode,
 * m_permanent and m_tunnelStatus hold the rest, and refresh() draws the page from both, so
 * handlers change a member and then call refresh(). load() fills the page from the stored
 * settings; apply() gathers it into one Settings value and awaits the outcome. After an await the
 * page may be gone, so its coroutines test for that before using members again.
 */
#include "screens/settings/network_settings_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "operations/settings_operations.h"
#include "providers/app_state.h"
#include "screens/settings/server_users_screen.h"
#include "server/orvo_server.h"
#include "services/cloudflare_tunnel_service.h"
#include "services/local_addresses.h"
#include "services/local_session_service.h"
#include "services/network_settings_service.h"
#include "utils/friendly_error.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/loading_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/pin_fields.h"
#include "widgets/push_then_reload.h"
#include "widgets/radio_choice.h"
#include "widgets/scroll_page.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

const QString kGrey = QStringLiteral("#757575");
const QString kGreen = QStringLiteral("#2E7D32");
const QString kOrange = QStringLiteral("#E65100");
const QString kNoUsers = QStringLiteral(
    "Henüz kullanıcı yok — diğer bilgisayarlar bağlanamaz. "
    "\"Kullanıcıları Yönet\"ten bir hesap oluştur.");
const QString kRed = QStringLiteral("#C62828");
// Compared as plain text in colourStatus(), and set by load() for a running tunnel. A status
// spelled in another way is shown in orange, so the two uses must share this constant.
const QString kConnected = QStringLiteral("bağlı");

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = wrappedLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
    return label;
}

// A box with an address in bold and a copy button that puts it on the clipboard.
QWidget* addressBox(QWidget* parent, const QString& background, QLabel** addressLabel,
                    const char* labelName, const char* copyName,
                    const std::function<QString()>& address)
{
    // The box hands its label back through addressLabel, because refresh() fills in the text
    // later; at this point the label is empty.
    auto* box = new QFrame(parent);
    box->setStyleSheet(
        QStringLiteral("QFrame { background: %1; border-radius: 8px; }").arg(background));
    auto* row = new QHBoxLayout(box);
    *addressLabel = wrappedLabel(QString(), box, QString::fromLatin1(labelName));
    (*addressLabel)->setStyleSheet(QStringLiteral("font-weight: bold;"));
    (*addressLabel)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(*addressLabel, 1);
    auto* copy = namedButton(QString::fromLatin1(copyName), box, QStringLiteral("Kopyala"));
    copy->setToolTip(QStringLiteral("Kopyala"));
    copy->setFlat(true);
    // The address is asked for at the moment of the click, not stored here, so the button copies
    // the current one even after it has changed. The box is the context object, which ends the
    // connection with it.
    QObject::connect(copy, &QPushButton::clicked, box,
                     [address] { QApplication::clipboard()->setText(address()); });
    row->addWidget(copy);
    return box;
}

// Shows a tunnel status after its prefix, green for kConnected and orange for anything else. An
// empty status hides the label, so the bare prefix is not seen. It sets the visibility itself; a
// caller with a further condition must apply that afterwards.
void colourStatus(QLabel* label, const QString& prefix, const QString& status)
{
    label->setText(prefix + status);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(status == kConnected ? kGreen : kOrange));
    label->setVisible(!status.isEmpty());
}

}  // namespace

NetworkSettingsScreen::NetworkSettingsScreen(AppState* state, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("networkSettingsScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Ofis Paylaşımı (Ağ)"), this);

    m_pages = new LoadingStack(this);
    layout->addWidget(m_pages, 1);
    // The scroll page is built before it is added to the stack, and m_loading decides in refresh()
    // when it comes to the front.
    const ScrollPage::Column scroll = ScrollPage::column(m_pages, {16, 16, 16, 24}, 8);
    buildBody(scroll.page, scroll.layout);
    m_pages->addWidget(scroll.scroll);

    // Loading starts on the next turn of the event loop, when the constructor has finished. The
    // two calls are independent: load() suspends while the accounts are counted, and the local
    // addresses can appear before it resumes.
    QTimer::singleShot(0, this, [this] {
        load();
        loadLocalIps();
    });
}

// Sessions with restricted rights do not get this page, since it decides where the program's data
// comes from.
bool NetworkSettingsScreen::visibleFor(const LocalSessionService& session)
{
    return !session.isRestricted();
}

// Builds the explanation, the three mode choices, one part for the server and one for the client,
// and the apply button. Both parts are created whatever the mode is; refresh() shows the one that
// fits, so text typed in the other survives a change of mode.
void NetworkSettingsScreen::buildBody(QWidget* body, QVBoxLayout* layout)
{
    layout->addWidget(hintLabel(
        QStringLiteral(
            "Birden fazla bilgisayarın aynı Kişiler, Belgeler, Kasa, Puantaj, Ajanda ve Saha "
            "verisini paylaşması için: bir bilgisayarı \"sunucu\" yap, diğerlerinde o "
            "bilgisayarın adresine kullanıcı adı+PIN ile \"bağlan\".\n\n"
            "Kişiler, Belgeler, Puantaj, Ajanda ve Saha/Fişler (görüntüleme) herkese açık; Kasa "
            "yalnızca Yönetici rolündeki hesaplara açık — Personel girişinde Kasa sekmesi hiç "
            "görünmez. Saha/Fişlerde yeni kayıt ekleme hâlâ sadece sahadaki bilgisayardan "
            "yapılır.\n\n"
            "Aynı ağda değilsen (ör. evden ofise erişmek için) \"İnternet üzerinden uzaktan "
            "erişime izin ver\" seçeneğini kullan — ayrı bir sunucu kiralamana gerek yok."),
        body, QStringLiteral("networkExplanation")));

    // The helper captures by reference because it runs only during this method. The handler inside
    // it lives on and therefore takes mode by value.
    const auto choice = [&](NetworkMode mode, const QString& title, const QString& subtitle,
                            const char* name) {
        QRadioButton* radio =
            addRadioChoice(layout, body, title, subtitle, QString::fromLatin1(name), 4);
        // clicked is sent for a person's click and not for setChecked(). That is why refresh(),
        // which chooseMode() calls, can set the buttons without coming back here.
        connect(radio, &QRadioButton::clicked, this, [this, mode] { chooseMode(mode); });
        return radio;
    };
    m_local = choice(NetworkMode::local, QStringLiteral("Yerel (varsayılan)"),
                     QStringLiteral("Sadece bu bilgisayarda çalışır"), "modeLocal");
    m_server = choice(NetworkMode::server, QStringLiteral("Bu bilgisayarı sunucu yap"),
                      QStringLiteral("Diğerleri buna bağlanır"), "modeServer");
    m_client = choice(NetworkMode::client, QStringLiteral("Bir sunucuya bağlan"),
                      QStringLiteral("Veriler başka bilgisayarda"), "modeClient");

    // Created after the radio buttons so that the part opens below them, and before the apply
    // button, which closes the form in every mode.
    m_serverPart = buildServerPart(body);
    layout->addWidget(m_serverPart);
    m_clientPart = buildClientPart(body);
    layout->addWidget(m_clientPart);

    m_applyButton = namedButton(QStringLiteral("applyButton"), body, QStringLiteral("Uygula"));
    m_applyButton->setDefault(true);
    connect(m_applyButton, &QPushButton::clicked, this, [this] { apply(); });
    layout->addSpacing(8);
    layout->addWidget(m_applyButton);
    layout->addStretch(1);
}

// Holds what a serving computer needs: port, local addresses, server state, accounts and access
// from the internet. The last comes in two versions, m_codePart without a permanent address and
// m_permanentPart with one, and refresh() shows one of them.
QWidget* NetworkSettingsScreen::buildServerPart(QWidget* parent)
{
    auto* part = new QWidget(parent);
    auto* layout = paddedColumn(part, QMargins(0, 8, 0, 0));
    m_port = addLabelledLine(layout, part, QStringLiteral("Port"), "portField");
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    // The address lines contain the port, so they are redrawn with each change. refresh() touches
    // widgets of the whole page, so the text must not be changed before buildBody() has created
    // them all.
    connect(m_port, &QLineEdit::textChanged, this, &NetworkSettingsScreen::refresh);
    m_addresses = hintLabel(QString(), part, QStringLiteral("localAddresses"));
    layout->addWidget(m_addresses);
    m_serverState = namedLabel(QStringLiteral("serverState"), part);
    layout->addWidget(m_serverState);
    m_noUsers = wrappedLabel(kNoUsers, part, QStringLiteral("noUsersWarning"));
    m_noUsers->setStyleSheet(
        QStringLiteral("background: #FFF3E0; color: #E65100; border-radius: 8px; padding: 8px;"));
    layout->addWidget(m_noUsers);
    auto* users = namedButton(QStringLiteral("manageUsersButton"), part,
                              QStringLiteral("Kullanıcıları Yönet"));
    connect(users, &QPushButton::clicked, this, &NetworkSettingsScreen::openUsers);
    layout->addWidget(users);
    addDivider(layout, part, kDividerGrey);

    // The code field, the tunnel switch and the temporary address share one container, so a single
    // setVisible() takes them away once a permanent address exists.
    m_codePart = new QWidget(part);
    QVBoxLayout* codeLayout = edgeColumn(m_codePart);
    codeLayout->addWidget(heading(QStringLiteral("Kalıcı Bağlantı Kodunuz Var mı?"), m_codePart));
    codeLayout->addWidget(
        hintLabel(QStringLiteral("Size özel, bir daha asla değişmeyen bir adres "
                                 "verildiyse, o kodu buraya yapıştırıp \"Uygula\"ya "
                                 "basın."),
                  m_codePart));
    m_code = addLabelledText(codeLayout, m_codePart, QStringLiteral("Kalıcı Bağlantı Kodu"),
                             "connectionCodeField", 2);
    addDivider(codeLayout, m_codePart, kDividerGrey);
    m_tunnelSwitch =
        new QCheckBox(QStringLiteral("İnternet üzerinden uzaktan erişime izin ver"), m_codePart);
    m_tunnelSwitch->setObjectName(QStringLiteral("tunnelSwitch"));
    // Flipping the switch only redraws the notes below it; the tunnel itself is dealt with when
    // apply() passes the value on.
    connect(m_tunnelSwitch, &QCheckBox::toggled, this, &NetworkSettingsScreen::refresh);
    codeLayout->addWidget(m_tunnelSwitch);
    codeLayout->addWidget(
        hintLabel(QStringLiteral("Aynı ağda olmayanlar da bağlanabilir (ör. evden "
                                 "ofise) — sunucu kiralamaya gerek yok"),
                  m_codePart));
    m_tunnelNote =
        hintLabel(QStringLiteral("\"Uygula\"ya basınca bu bilgisayara internetten ulaşılacak "
                                 "gerçek, şifreli bir adres oluşturulur."),
                  m_codePart, QStringLiteral("tunnelNote"));
    codeLayout->addWidget(m_tunnelNote);
    m_tunnelBox = new QWidget(m_codePart);
    QVBoxLayout* tunnelLayout = edgeColumn(m_tunnelBox);
    // The function reads m_tunnelAddress through this at the click, so the address of a later
    // apply() is what gets copied.
    tunnelLayout->addWidget(addressBox(m_tunnelBox, QStringLiteral("#E3F2FD"),
                                       &m_tunnelAddressLabel, "tunnelAddress", "copyTunnelAddress",
                                       [this] { return m_tunnelAddress.value_or(QString()); }));
    tunnelLayout->addWidget(hintLabel(
        QStringLiteral("Bu adresi uzaktan bağlanacak kişiye ver — o, \"Bir sunucuya bağlan\" "
                       "ekranında Sunucu adresi alanına aynen bunu yazacak. Not: bu adres her "
                       "\"Uygula\"da YENİDEN üretilir, kalıcı değildir."),
        m_tunnelBox));
    codeLayout->addWidget(m_tunnelBox);
    m_tunnelStatusLine = namedLabel(QStringLiteral("tunnelStatus"), m_codePart);
    codeLayout->addWidget(m_tunnelStatusLine);
    layout->addWidget(m_codePart);

    // Counterpart of m_codePart, with the permanent address in place of the switch and the code
    // field.
    m_permanentPart = new QWidget(part);
    QVBoxLayout* permanentLayout = edgeColumn(m_permanentPart);
    permanentLayout->addWidget(
        heading(QStringLiteral("Kalıcı Uzaktan Erişim Adresiniz"), m_permanentPart));
    permanentLayout->addWidget(addressBox(
        m_permanentPart, QStringLiteral("#E8F5E9"), &m_permanentAddress, "permanentAddress",
        "copyPermanentAddress", [this] { return m_permanent.value_or(QString()); }));
    permanentLayout->addWidget(hintLabel(QStringLiteral("Bu adres asla değişmez — bir daha yeniden "
                                                        "girmenize gerek yok. Bu adresi uzaktan "
                                                        "bağlanacak kişilere verin."),
                                         m_permanentPart));
    m_permanentStatus = namedLabel(QStringLiteral("permanentStatus"), m_permanentPart);
    permanentLayout->addWidget(m_permanentStatus);
    m_removePermanent = namedButton(QStringLiteral("removePermanentButton"), m_permanentPart,
                                    QStringLiteral("Kalıcı adresi kaldır"));
    m_removePermanent->setFlat(true);
    connect(m_removePermanent, &QPushButton::clicked, this,
            &NetworkSettingsScreen::removeNamedTunnel);
    permanentLayout->addWidget(m_removePermanent, 0, Qt::AlignLeft);
    layout->addWidget(m_permanentPart);
    return part;
}

// Builds the fields for connecting to another computer. There is no port field among them:
// testConnection() and apply() take the port from m_port in the server part, which keeps its text
// while that part is hidden.
QWidget* NetworkSettingsScreen::buildClientPart(QWidget* parent)
{
    auto* part = new QWidget(parent);
    auto* layout = paddedColumn(part, QMargins(0, 8, 0, 0));
    m_serverAddress =
        addLabelledLine(layout, part, QStringLiteral("Sunucu adresi"), "serverAddressField");
    m_serverAddress->setPlaceholderText(
        QStringLiteral("ör. 192.168.1.23:8080 ya da https://ornek-ofis.trycloudflare.com"));
    layout->addWidget(hintLabel(QStringLiteral("Aynı ağdaysan LAN adresini, değilsen ofisteki "
                                               "bilgisayarın verdiği internet adresini gir"),
                                part));
    m_username = addLabelledLine(layout, part, QStringLiteral("Kullanıcı adı"), "usernameField");
    m_pin = addLabelledLine(layout, part, QStringLiteral("PIN"), "pinField");
    PinFields::hideDigits(m_pin);
    m_testButton =
        namedButton(QStringLiteral("testButton"), part, QStringLiteral("Bağlantıyı Test Et"));
    connect(m_testButton, &QPushButton::clicked, this, [this] { testConnection(); });
    layout->addWidget(m_testButton, 0, Qt::AlignLeft);
    m_testResult = namedLabel(QStringLiteral("testResult"), part);
    layout->addWidget(m_testResult);
    return part;
}

// Brings every changing widget into line with the members and can be called at any time after
// building, as often as needed. It changes no member, so a handler that alters state must do so
// before calling it, or the page shows the old state until the next call.
void NetworkSettingsScreen::refresh()
{
    m_local->setChecked(m_mode == NetworkMode::local);
    m_server->setChecked(m_mode == NetworkMode::server);
    m_client->setChecked(m_mode == NetworkMode::client);
    m_serverPart->setVisible(m_mode == NetworkMode::server);
    m_clientPart->setVisible(m_mode == NetworkMode::client);

    QStringList lines;
    for (const QString& address : m_localAddresses) {
        lines.append(address + QStringLiteral(":") + m_port->text());
    }
    m_addresses->setText(
        QStringLiteral("Aynı ağdaki bilgisayarlar şu adres(ler)i kullanabilir:\n") +
        lines.join(QLatin1Char('\n')));
    m_addresses->setVisible(!m_localAddresses.isEmpty());
    // The state is read from the running server and not from m_mode, so picking the server mode
    // without applying it still shows the server as off.
    if (const auto port = OrvoServer::instance().port()) {
        m_serverState->setText(QStringLiteral("Sunucu şu an çalışıyor (port %1).").arg(*port));
        m_serverState->setStyleSheet(QStringLiteral("color: %1;").arg(kGreen));
    } else {
        m_serverState->setText(QStringLiteral("Sunucu şu an kapalı."));
        m_serverState->setStyleSheet(QStringLiteral("color: %1;").arg(kGrey));
    }
    // When counting failed, load() leaves the count at 0 and gives the reason in m_usersUnread.
    // The box is then visible just as with no accounts, but with that reason as its text.
    m_noUsers->setText(m_usersUnread.isEmpty() ? kNoUsers : m_usersUnread);
    m_noUsers->setVisible(m_userCount == 0);

    m_codePart->setVisible(!m_permanent);
    m_permanentPart->setVisible(m_permanent.has_value());
    m_permanentAddress->setText(m_permanent.value_or(QString()));
    colourStatus(m_permanentStatus, QStringLiteral("Bağlantı durumu: "), m_tunnelStatus);
    // With the switch on there are two cases: no address yet shows the note that one will be
    // created, and an existing address shows the box. With the switch off both are hidden.
    const bool tunnelOn = m_tunnelSwitch->isChecked();
    m_tunnelNote->setVisible(tunnelOn && !m_tunnelAddress);
    m_tunnelBox->setVisible(tunnelOn && m_tunnelAddress.has_value());
    m_tunnelAddressLabel->setText(m_tunnelAddress.value_or(QString()));
    colourStatus(m_tunnelStatusLine, QStringLiteral("Tünel durumu: "), m_tunnelStatus);
    // Must follow colourStatus(), which has just set the visibility from the status alone; here
    // the switch is added as a second condition. In the other order the line would show with the
    // switch off.
    m_tunnelStatusLine->setVisible(tunnelOn && !m_tunnelStatus.isEmpty());

    m_testResult->setVisible(m_testText.has_value());
    m_testResult->setText(m_testText.value_or(QString()));
    // The colour hangs on a word in the message: "Bağlantı başarılı ✓" contains "başarılı" and
    // turns green, the other answer does not and turns red. Whoever rewords the texts in
    // testConnection() has to keep this in step.
    m_testResult->setStyleSheet(
        QStringLiteral("color: %1;")
            .arg(m_testText.value_or(QString()).contains(QStringLiteral("başarılı")) ? kGreen
                                                                                     : kRed));

    // m_busy blocks applying, testing and removing the permanent address together, so that one of
    // them is not started from its button while another is waiting.
    m_applyButton->setEnabled(!m_busy);
    m_applyButton->setText(m_busy ? QStringLiteral("…") : QStringLiteral("Uygula"));
    m_testButton->setEnabled(!m_busy);
    m_removePermanent->setEnabled(!m_busy);
    m_pages->setCurrentIndex(m_loading ? 0 : 1);
}

// Reads the stored settings into locals, waits for the number of accounts, and only then writes
// members and widgets. The page thus changes in one go, and nothing is written if it went away
// during the wait. It runs at the start and again as the reload after the accounts screen.
QCoro::Task<> NetworkSettingsScreen::load()
{
    const QPointer<NetworkSettingsScreen> self(this);
    const NetworkMode mode = NetworkSettingsService::getMode();
    const QString address = NetworkSettingsService::getServerAddress();
    const int port = NetworkSettingsService::getPort();
    const std::optional<QString> username = NetworkSettingsService::getAuthUsername();
    // This 0 stays when the count throws, which is what makes refresh() show the warning with the
    // reason.
    int userCount = 0;
    QString usersUnread;
    try {
        userCount = co_await SettingsOperations::userCount();
    } catch (...) {
        // Unknown is not none: the warning says why the accounts could not be counted.
        usersUnread = friendlyError(std::current_exception());
    }
    const bool tunnelEnabled = NetworkSettingsService::getTunnelEnabled();
    const std::optional<QString> permanent = NetworkSettingsService::getNamedTunnelAddress();
    if (!isStillPlaced(QPointer<QWidget>(self.data()))) {
        co_return;
    }
    const CloudflareTunnelService& tunnel = CloudflareTunnelService::instance();
    m_mode = mode;
    m_serverAddress->setText(address);
    // Setting the port, and the switch below, can trigger refresh() through their signals while
    // some members still hold old values. The call at the end draws the final state.
    m_port->setText(QString::number(port));
    m_username->setText(username.value_or(QString()));
    m_userCount = userCount;
    m_usersUnread = usersUnread;
    m_tunnelSwitch->setChecked(tunnelEnabled);
    // Address and status come from the tunnel service, not from the settings, because a tunnel may
    // already be running when the page is opened. If none is running the status is empty and its
    // lines stay hidden.
    m_tunnelAddress = tunnel.publicUrl();
    m_tunnelStatus = tunnel.isRunning() ? kConnected : QString();
    m_permanent = permanent;
    // Cleared after the fields are filled, so the loading page does not give way to a half-filled
    // form.
    m_loading = false;
    refresh();
}

void NetworkSettingsScreen::loadLocalIps()
{
    m_localAddresses = LocalAddresses::ipv4();
    refresh();
}

// Turns the port field into a number. " 8080 " gives 8080; an empty field or "80a" is no number
// and gives kDefaultPort.
int NetworkSettingsScreen::typedPort() const
{
    bool ok = false;
    const int port = m_port->text().trimmed().toInt(&ok, 10);
    return ok ? port : NetworkSettingsService::kDefaultPort;
}

// Changes the page alone: the chosen mode takes effect in apply().
void NetworkSettingsScreen::chooseMode(NetworkMode mode)
{
    m_mode = mode;
    refresh();
}

// Sets the flag and redraws, so any member changed just before the call appears on the page in the
// same step.
void NetworkSettingsScreen::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Tries the typed address without saving or applying anything. Address and port are read before
// the wait, so the answer belongs to what was in the fields at the click.
QCoro::Task<> NetworkSettingsScreen::testConnection()
{
    const int port = typedPort();
    const QString address = m_serverAddress->text().trimmed();
    if (address.isEmpty() || m_busy) {
        co_return;
    }
    const QPointer<NetworkSettingsScreen> self(this);
    // The old answer is removed first, and setBusy() redraws without it; it could otherwise be
    // taken for the answer to the address now being tried.
    m_testText.reset();
    setBusy(true);
    const bool reached = co_await SettingsOperations::reachesServer(address, port);
    // Kept in the tray meanwhile, the page comes back with the answer and its buttons usable.
    if (!isStillPlaced(QPointer<QWidget>(self.data()))) {
        co_return;
    }
    // Set before setBusy(false), whose refresh() then shows the answer and enables the buttons
    // together.
    m_testText = reached ? QStringLiteral("Bağlantı başarılı ✓")
                         : QStringLiteral("Bağlanılamadı — adresi kontrol et");
    setBusy(false);
}

// Follows the tunnel's status from the first time the server mode is applied. The flag keeps a
// second apply() from adding another connection, which would run the handler twice for one change.
// The page is the context object, so the connection ends with it.
void NetworkSettingsScreen::watchTunnel()
{
    if (m_watchingTunnel) {
        return;
    }
    m_watchingTunnel = true;
    connect(&CloudflareTunnelService::instance(), &CloudflareTunnelService::statusChanged, this,
            [this](const QString& status) {
                if (isStillShown(QPointer<QWidget>(this))) {
                    m_tunnelStatus = status;
                    refresh();
                }
            });
}

// Works in a fixed order: store a pasted connection code, gather the fields, apply them, reload
// the program's data, then report. Each of the ways out on a page that still exists clears m_busy,
// or the buttons would stay disabled.
QCoro::Task<> NetworkSettingsScreen::apply()
{
    if (m_busy) {
        co_return;
    }
    const QPointer<NetworkSettingsScreen> self(this);
    setBusy(true);
    const QString code = m_code->toPlainText().trimmed();
    // An empty field is the normal case and skips this step. A pasted code is stored before
    // applyNetwork() runs, since it is not among the values gathered below.
    if (!code.isEmpty()) {
        const auto decoded = NetworkSettingsService::decodeCombinedCode(code);
        if (!decoded) {
            // A code that cannot be decoded stops everything: no setting has been stored or
            // applied yet, and the text stays in the field to be corrected.
            setBusy(false);
            SnackBar::show(this, QStringLiteral("Kalıcı Bağlantı Kodu geçersiz — doğru "
                                                "kopyaladığınızdan emin olun."));
            co_return;
        }
        NetworkSettingsService::setNamedTunnel(decoded->first, decoded->second);
        // The first half of the decoded pair is the address to show; with it set, the next
        // refresh() swaps the code part for the permanent one. The field is cleared so that the
        // next apply() does not store the code again.
        m_permanent = decoded->first;
        m_code->clear();
    }
    NetworkModeApplier::Settings settings;
    settings.mode = m_mode;
    settings.port = typedPort();
    settings.serverAddress = m_serverAddress->text();
    settings.username = m_username->text();
    settings.pin = m_pin->text();
    settings.tunnelEnabled = m_tunnelSwitch->isChecked();
    // Connected before applying, because the status can change while the tunnel is being started
    // and such changes would otherwise be missed.
    if (m_mode == NetworkMode::server) {
        watchTunnel();
    }
    const NetworkModeApplier::Outcome outcome = co_await SettingsOperations::applyNetwork(settings);
    // Kept in the tray meanwhile, the page comes back with its buttons and the outcome said.
    if (!isStillPlaced(QPointer<QWidget>(self.data()))) {
        co_return;
    }
    if (m_mode == NetworkMode::server) {
        // Replaces the earlier address even when the outcome brings none; the box then disappears
        // and the note returns.
        m_tunnelAddress = outcome.tunnelAddress;
    }
    std::optional<QString> message = outcome.message;
    if (m_state) {
        // The data may now come from another place, so the shared state is read anew. This is a
        // second wait, and the page has to be tested once more after it.
        co_await m_state->load();
        if (!isStillPlaced(QPointer<QWidget>(self.data()))) {
            co_return;
        }
        // A message from applying wins over a loading error, being nearer to the cause. If there
        // is neither, the default text below says that the settings were applied.
        if (!message && m_state->error()) {
            message = QStringLiteral("Bağlantı kuruldu ama veri alınamadı: ") + *m_state->error();
        }
    }
    setBusy(false);
    SnackBar::show(this, message.value_or(QStringLiteral("Ayarlar uygulandı.")));
}

// Forgets the stored permanent address, stops the tunnel and clears both addresses on the page.
// With m_permanent empty, refresh() brings back the code field and the switch. The mode is not
// changed here.
void NetworkSettingsScreen::removeNamedTunnel()
{
    NetworkSettingsService::clearNamedTunnel();
    CloudflareTunnelService::instance().stop();
    m_permanent.reset();
    m_tunnelAddress.reset();
    refresh();
}

void NetworkSettingsScreen::openUsers()
{
    // load() is handed over as the reload step, so the accounts are counted again and the warning
    // about missing users can go away once one has been created.
    pushThenReload(this, new ServerUsersScreen, [this] { load(); });
}
