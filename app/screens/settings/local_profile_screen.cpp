/*
 * Switches this machine between the owner's view and the view of one account, chosen by a typed
 * code. refresh() draws the page from LocalSessionService's current account: with none it shows
 * the code field, otherwise the button back to the owner. applyCode() looks the code up, refuses
 * or switches, and then leaves the page; returnToOwner() first puts confirmOwner() in between when
 * a profile is active. The slow steps are coroutines, so after an await the screen may be gone,
 * and a QPointer taken beforehand is tested before members are used again.
 */
#include "screens/settings/local_profile_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "models/user_role.h"
#include "operations/settings_operations.h"
#include "providers/app_state.h"
#include "services/app_lock_service.h"
#include "services/local_session_service.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/form_dialog.h"
#include "widgets/labelled_field.h"
#include "widgets/page_stack.h"
#include "widgets/hint_label.h"
#include "widgets/page_title_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

// Shared by both checks: a code that matches no account in applyCode(), and a wrong PIN or owner
// code in confirmOwner().
const QString kUnknownCode = QStringLiteral("Kod tanınmadı");

}  // namespace

LocalProfileScreen::LocalProfileScreen(AppState* state, QWidget* parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("localProfileScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Yerel Profil Kodu"), this);

    auto* body = new QWidget(this);
    auto* bodyLayout = paddedColumn(body, QMargins(16, 16, 16, 16), 12);
    auto* note = hintLabel(
        QStringLiteral("Bu cihazı birden fazla kişi sırayla kullanıyorsa, her kişi kendi kodunu "
                       "girerek SADECE kendi rolüne ait görünümü görür — internet/ağ bağlantısı "
                       "gerekmez. Kodlar \"Ofis Paylaşımı (Ağ) → Kullanıcıları Yönet\" ekranında "
                       "(PIN alanı) tanımlanır."),
        body);
    bodyLayout->addWidget(note);
    m_statusBox = new QFrame(body);
    m_statusBox->setObjectName(QStringLiteral("profileStatusBox"));
    auto* statusRow = new QHBoxLayout(m_statusBox);
    m_statusIcon = new QLabel(m_statusBox);
    statusRow->addWidget(m_statusIcon);
    m_status = wrappedLabel(QString(), m_statusBox, QStringLiteral("profileStatus"));
    m_status->setStyleSheet(QStringLiteral("font-weight: bold;"));
    statusRow->addWidget(m_status, 1);
    bodyLayout->addWidget(m_statusBox);

    m_ownerPage = new QWidget(body);
    QVBoxLayout* ownerLayout = edgeColumn(m_ownerPage);
    m_code = addLabelledLine(ownerLayout, m_ownerPage, QStringLiteral("Kod"), "profileCodeField");
    m_code->setEchoMode(QLineEdit::Password);
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_code, &QLineEdit::returnPressed, this, [this] { applyCode(); });
    m_applyButton =
        namedButton(QStringLiteral("applyCodeButton"), m_ownerPage, QStringLiteral("Kodu Uygula"));
    connect(m_applyButton, &QPushButton::clicked, this, [this] { applyCode(); });
    ownerLayout->addWidget(m_applyButton, 0, Qt::AlignLeft);
    bodyLayout->addWidget(m_ownerPage);

    m_profilePage = new QWidget(body);
    QVBoxLayout* profileLayout = edgeColumn(m_profilePage);
    auto* back = namedButton(
        QStringLiteral("returnToOwnerButton"), m_profilePage, QStringLiteral("Sahip Moduna Dön"),
        MaterialIcons::icon(QStringLiteral("undo"), palette().color(QPalette::ButtonText)));
    connect(back, &QPushButton::clicked, this, [this] { returnToOwner(); });
    profileLayout->addWidget(back, 0, Qt::AlignLeft);
    bodyLayout->addWidget(m_profilePage);
    m_error = namedLabel(QStringLiteral("profileError"), body);
    m_error->setStyleSheet(QStringLiteral("color: #C62828;"));
    m_error->hide();
    bodyLayout->addWidget(m_error);
    bodyLayout->addStretch(1);
    layout->addWidget(body, 1);

    // Both pages and the error label exist by now, which refresh() relies on because it sets the
    // visibility of one page and hides the other.
    refresh();
    // Focus is set on the next turn of the event loop, once the constructor has returned. With
    // m_code as the context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_code, [this] { m_code->setFocus(); });
}

bool LocalProfileScreen::visibleFor(const LocalSessionService& session)
{
    // A profile has to reach this screen to return to the owner's view.
    Q_UNUSED(session);
    return true;
}

void LocalProfileScreen::refresh()
{
    const std::optional<AppUser>& current = LocalSessionService::instance().current();
    if (current) {
        m_status->setText(QStringLiteral("Şu an: ") + current->username + QStringLiteral(" (") +
                          UserRole::label(current->role) + QStringLiteral(")"));
    } else {
        m_status->setText(QStringLiteral("Şu an: Sahip (tam erişim)"));
    }
    const QColor tone(current ? QStringLiteral("#E65100") : QStringLiteral("#2E7D32"));
    m_statusIcon->setPixmap(MaterialIcons::pixmap(
        current ? QStringLiteral("info") : QStringLiteral("check"), tone, 22));
    m_statusBox->setStyleSheet(
        QStringLiteral("#profileStatusBox { background: %1; border-radius: 8px; }")
            .arg(current ? QStringLiteral("#FFF3E0") : QStringLiteral("#E8F5E9")));
    // The two pages exclude each other: a profile must go back to the owner before another code
    // can be typed here.
    m_ownerPage->setVisible(!current);
    m_profilePage->setVisible(current.has_value());
    m_applyButton->setEnabled(!m_checking);
    m_applyButton->setText(m_checking ? QStringLiteral("Kontrol ediliyor...")
                                      : QStringLiteral("Kodu Uygula"));
}

// Tells the listeners of m_state that what may be seen has changed. It is called after the session
// service has made the switch, so that listeners reading the session then find the new account.
void LocalProfileScreen::announce()
{
    if (m_state) {
        emit m_state->changed();
    }
}

QCoro::Task<> LocalProfileScreen::applyCode()
{
    const QString code = m_code->text().trimmed();
    // The disabled button does not stop the Return key in the field, which also leads here, so
    // m_checking is what keeps a second lookup from starting during the first.
    if (code.isEmpty() || m_checking) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    m_checking = true;
    m_error->hide();
    // Draws the disabled button with its waiting text before the coroutine suspends.
    refresh();
    std::optional<AppUser> match;
    // The exception is carried out of the handler so that one expression below can rank it with
    // the other reasons to refuse.
    std::exception_ptr failure;
    try {
        match = co_await SettingsOperations::accountWithCode(code);
    } catch (...) {
        failure = std::current_exception();
    }
    // Nothing of the object may be touched before this test: the lookup may have outlived the
    // screen, and even m_checking would then be freed memory.
    if (!isStillShown(self)) {
        co_return;
    }
    // Reset ahead of the refusals, so that the refresh() on that path enables the button again and
    // another code can be tried.
    m_checking = false;
    // Accounts that cannot be read do not say the code is unknown: the code may be right.
    const QString refusal = failure  ? friendlyError(failure)
                            : !match ? kUnknownCode
                            : !match->active
                                ? match->username + QStringLiteral(" hesabı pasif durumda")
                                : QString();
    // An empty text means there is nothing to refuse. The order of the cases matters:
    // match->active can be read only after a missing match has been ruled out. An inactive account
    // named kasa1 gives "kasa1 hesabı pasif durumda", while a missing one gives kUnknownCode.
    if (!refusal.isEmpty()) {
        FormDialog::showRefusal(m_error, refusal);
        refresh();
        co_return;
    }
    const bool switched = co_await awaitDone(self, SettingsOperations::switchProfile(*match));
    if (!switched) {
        co_return;
    }
    announce();
    // The code is wiped from the field after a switch, so that it is not still there when the
    // owner's page is shown again.
    m_code->clear();
    refresh();
    // Inside a page stack the screen takes itself off it; where closeOwn() reports false, the
    // widget is closed as a window of its own.
    if (!PageStack::closeOwn(this)) {
        close();
    }
}

// Picks the question and its test first, then asks once through a common dialog. With the app lock
// on, its PIN is wanted; otherwise the code of one of the active owner accounts. A result of true
// lets returnToOwner() go on; cancelling, a wrong entry, unreadable accounts or a vanished screen
// all give false.
QCoro::Task<bool> LocalProfileScreen::confirmOwner()
{
    const QPointer<QWidget> self(this);
    QString prompt;
    std::function<bool(const QString&)> check;
    if (AppLockService::isEnabled()) {
        prompt = QStringLiteral("Sahip görünümüne dönmek için uygulama kilidinin PIN'ini gir.");
        check = [](const QString& pin) { return AppLockService::verifyPin(pin); };
    } else {
        QList<AppUser> owners;
        try {
            owners = co_await readBeforeAsking(self, SettingsOperations::activeOwners());
        } catch (...) {
            // Accounts that cannot be read give the reason; the view stays the profile's.
            if (isStillShown(self)) {
                FormDialog::showRefusal(m_error, friendlyError(std::current_exception()));
            }
            co_return false;
        }
        // This comes before the test for a vanished screen, which is harmless because
        // returnToOwner() makes that test itself before it goes on.
        if (owners.isEmpty()) {
            // Nothing to ask for: a restart gives the owner's view all the same.
            co_return true;
        }
        if (!isStillShown(self)) {
            co_return false;
        }
        prompt = QStringLiteral("Sahip görünümüne dönmek için bir Patron hesabının kodunu gir.");
        // The list is copied into the function, since check is called after this block and its
        // local owners have ended.
        check = [owners](const QString& code) {
            return SettingsOperations::codeOfAny(owners, code);
        };
    }
    m_error->hide();
    // exec() runs an event loop of its own, in which the screen can be destroyed together with
    // this child dialog. The QPointer then turns null, typed stays empty and the delete does
    // nothing.
    QPointer<QInputDialog> dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("ownerCheckDialog"));
    dialog->setWindowTitle(QStringLiteral("Sahip Moduna Dön"));
    dialog->setLabelText(prompt);
    dialog->setTextEchoMode(QLineEdit::Password);
    dialog->setOkButtonText(QStringLiteral("Dön"));
    dialog->setCancelButtonText(QStringLiteral("Vazgeç"));
    const bool answered = dialog->exec() == QDialog::Accepted;
    const QString typed = dialog ? dialog->textValue().trimmed() : QString();
    delete dialog;
    // Tested before check(), so a cancelled dialog shows no refusal: the person changed their mind
    // and gave no wrong code.
    if (!answered || !isStillShown(self)) {
        co_return false;
    }
    if (!check(typed)) {
        FormDialog::showRefusal(m_error, kUnknownCode);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> LocalProfileScreen::returnToOwner()
{
    const QPointer<QWidget> self(this);
    // The question is asked only while a profile is active; without one the page goes straight to
    // the operation below.
    if (LocalSessionService::instance().current()) {
        const bool owner = co_await confirmOwner();
        if (!owner) {
            co_return;
        }
    }
    // Needed even after a positive answer, because confirmOwner() can say yes without having
    // tested that the screen still exists.
    if (!isStillShown(self)) {
        co_return;
    }
    m_error->hide();
    const bool returned = co_await awaitDone(self, SettingsOperations::returnToOwner());
    if (!returned) {
        co_return;
    }
    announce();
    refresh();
}
