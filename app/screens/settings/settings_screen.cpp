/*
 * Builds the settings page as a column of named rows and keeps them in step with the stored
 * settings, the app state and the local session. The rows are created once by buildRows() and
 * looked up by object name afterwards. Handlers write the setting, update the member that mirrors
 * it and let refresh() paint the rows from those members. Backup, restore, CSV summary and
 * reclassification go through runBusy(), which admits one of them at a time, while the update
 * check has a flag of its own. Dialogs and awaited work can outlast the page, so the code after
 * them tests a QPointer before it touches a member again.
 */
#include "operations/client_offers.h"
#include "operations/export_operations.h"
#include "screens/documents/category_management_screen.h"
#include "screens/documents/stats_screen.h"
#include "screens/settings/settings_screen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/mail/email_notification_settings_screen.h"
#include "screens/settings/activity_log_screen.h"
#include "screens/settings/backup_destinations_screen.h"
#include "screens/settings/backups_screen.h"
#include "screens/settings/company_info_screen.h"
#include "screens/settings/consistency_check_screen.h"
#include "screens/settings/local_profile_screen.h"
#include "screens/settings/module_backups_screen.h"
#include "screens/settings/network_settings_screen.h"
#include "screens/settings/pin_set_dialog.h"
#include "screens/settings/program_management_screen.h"
#include "screens/settings/trash_screen.h"
#include "screens/settings/update_banner.h"
#include "services/app_lock_service.h"
#include "services/backup_activity.h"
#include "services/backup_service.h"
#include "services/local_session_service.h"
#include "services/ui/path_picker.h"
#include "services/update_checker_service.h"
#include "theme/app_theme.h"
#include "theme/desktop_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/edge_layout.h"
#include "widgets/export_share.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/picker_seam.h"
#include "widgets/recovery_code_dialog.h"
#include "widgets/settings_list.h"
#include "widgets/snack_bar.h"
#include "widgets/spotlight_target.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

using Trailing = SettingsRow::Trailing;

const QString kAboutText =
    QStringLiteral("İSG belge zekâsı — çevrimdışı, kişilere göre otomatik ayrıştırma.");
// Second line of the update row while no newer version is known; refresh() puts it back when
// m_update is empty.
const QString kUpdateIdle = QStringLiteral("Şu an kullandığınız sürümü kontrol edin");

// Lives at namespace scope, so a picker set through setFilePickerForTesting() serves the
// SettingsScreen objects created later too, until it is replaced again.
PickerSeam<PickedFile> archivePicker([](QWidget* parent) {
    return PathPicker::pickFile(parent, QStringLiteral("zip"));
});

QString themeLabel(AppState::ThemeMode mode)
{
    // There is no default branch, so a compiler that checks enum switches can point at an
    // enumerator added later. Until it gets its own label, such a value reads as the system theme.
    switch (mode) {
    case AppState::ThemeMode::light:
        return QStringLiteral("Açık tema");
    case AppState::ThemeMode::dark:
        return QStringLiteral("Koyu tema");
    case AppState::ThemeMode::system:
        break;
    }
    return QStringLiteral("Sisteme göre");
}

void applyTheme(AppState::ThemeMode mode)
{
    // The cast yields null when the running application object is not a QApplication, and then
    // there is nothing to put a widget theme on.
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!application) {
        return;
    }
    const bool dark = mode == AppState::ThemeMode::dark ||
                      (mode == AppState::ThemeMode::system && DesktopTheme::prefersDark());
    AppTheme::apply(*application, dark ? AppTheme::dark() : AppTheme::light());
}

}  // namespace

SettingsScreen::SettingsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Ayarlar"), parent), m_state(state)
{
    setObjectName(QStringLiteral("settingsScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Şirket bilgileri, kullanıcılar ve yedekleme"), this));

    m_list = new SettingsList({0, 8, 0, 24}, 0, this);
    m_list->setObjectName(QStringLiteral("settingsScroll"));
    body()->addWidget(m_list, 1);
    m_bannerSlot = new QVBoxLayout;
    m_bannerSlot->setContentsMargins(16, 0, 16, 0);
    m_list->column()->addLayout(m_bannerSlot);
    // The order from here on matters: marking the spotlight rows looks them up by name, restyle()
    // needs the theme buttons, and loadLock() ends in refresh(), which dereferences the rows
    // without a null check.
    buildRows();
    for (const char* key :
         {"settings-pin-switch", "settings-backup-destinations-row", "settings-network-row"}) {
        SpotlightTarget::mark(row(QString::fromLatin1(key)), QString::fromLatin1(key));
    }
    m_list->column()->addStretch();
    restyle();

    connect(&m_state, &AppState::changed, this, &SettingsScreen::refresh);
    connect(&BackupActivity::instance(), &BackupActivity::progressed, this,
            [this](int done, int total) {
                // BackupActivity is shared by the whole program, so progress can arrive while no
                // row of this page is held by showProgress(); it is ignored then. Otherwise the
                // row reads, for example, "Yedekleniyor…", a space and the progress text.
                if (!m_progressRow.isEmpty()) {
                    row(m_progressRow)
                        ->setSubtitle(m_progressDoing + QLatin1Char(' ') +
                                      BackupActivity::progressText(done, total));
                }
            });
    connect(&LocalSessionService::instance(), &LocalSessionService::changed, this,
            &SettingsScreen::refresh);
    // Read before loadLock(), because the refresh() at its end writes the version into the about
    // row.
    m_version = UpdateCheckerService::runningVersion();
    loadLock();
    // The first check waits for the event loop, so the constructor returns first. With `this` as
    // context, the call is dropped if the page is destroyed before then. Passing false keeps the
    // outcome out of the snack bar.
    QTimer::singleShot(0, this, [this] { checkForUpdate(false); });
}

void SettingsScreen::setFilePickerForTesting(FilePicker picker)
{
    archivePicker.replace(std::move(picker));
}

SettingsRow* SettingsScreen::row(const QString& name) const
{
    // The search covers nested children and matches the object name exactly. An unknown name gives
    // null, and the callers here use the result unchecked, so renaming a row in buildRows() means
    // renaming it in the constructor, refresh() and the runBusy() calls as well.
    return findChild<SettingsRow*>(name);
}

void SettingsScreen::buildRows()
{
    // The generic parameter takes member function pointers and lambdas alike. The page is the
    // connection's context, so the action is disconnected together with it.
    const auto onClick = [this](SettingsRow* row, auto action) {
        connect(row, &SettingsRow::clicked, this, action);
    };
    SettingsList* list = m_list;

    list->addPageRow("programManagementRow", QStringLiteral("tune"),
                     QStringLiteral("Program Yönetimi"),
                     QStringLiteral("Kullanmak istemediğin modülleri kapat/aç"),
                     [] { return new ProgramManagementScreen; });
    list->addPageRow("localProfileRow", QStringLiteral("badge"),
                     QStringLiteral("Yerel Profil Kodu"),
                     QStringLiteral("Bu cihazı birden fazla kişi sırayla kullanıyorsa, kısa kodla "
                                    "görünüm değiştirin"),
                     [this] { return new LocalProfileScreen(&m_state); });

    list->addHeader(QStringLiteral("Güvenlik"));
    SettingsRow* lock = list->addRow("settings-pin-switch", QStringLiteral("lock"),
                                     QStringLiteral("Uygulama kilidi (PIN)"),
                                     QStringLiteral("Açılışta PIN sor"), Trailing::Switch);
    // The switch has already moved when this runs, but m_lockOn is still the old value; it changes
    // in loadLock(), after the service has been written. A cancelled dialog therefore needs no
    // more than refresh() to move the switch back.
    connect(lock, &SettingsRow::toggled, this, [this](bool on) {
        if (on) {
            enableLock();
        } else {
            disableLock();
        }
    });
    // Changing the PIN is the same path as switching the lock on: ask for a PIN, store it, show
    // the recovery code. refresh() hides this row while the lock is off.
    onClick(list->addRow("changePinRow", QStringLiteral("pin"), QStringLiteral("PIN değiştir"), {},
                         Trailing::Chevron),
            &SettingsScreen::enableLock);
    connect(list->addRow("biometricRow", QStringLiteral("fingerprint"),
                         QStringLiteral("Parmak izi / yüz ile aç"), {}, Trailing::Switch),
            &SettingsRow::toggled, this, &SettingsScreen::setBiometric);

    list->addHeader(QStringLiteral("Veri"));
    // The task that backup() returns is dropped here and in the similar handlers below. A QCoro
    // task starts at the call and goes on without an owner, so the click handler need not wait for
    // it.
    onClick(list->addRow("backupRow", QStringLiteral("backup"), QStringLiteral("Yedekle"),
                         QStringLiteral("Tüm arşivi tek dosyada dışa aktar"), Trailing::None),
            [this] { backup(); });
    onClick(list->addRow("restoreRow", QStringLiteral("restore"), QStringLiteral("Geri yükle"),
                         QStringLiteral("Bir yedek dosyasından geri getir"), Trailing::None),
            [this] { restore(); });
    connect(list->addRow("autoBackupRow", QStringLiteral("backup"),
                         QStringLiteral("Haftalık otomatik yedek"),
                         QStringLiteral("Uygulama açılışında haftada bir yedek alır"),
                         Trailing::Switch),
            &SettingsRow::toggled, this, &SettingsScreen::setAutoBackup);
    list->addPageRow("settings-backup-destinations-row", QStringLiteral("cloud"),
                     QStringLiteral("Yedekleme Konumları"),
                     QStringLiteral("Google Drive, OneDrive, USB gibi ek konumlar ekleyin"),
                     [] { return new BackupDestinationsScreen; });
    list->addPageRow("backupsRow", QStringLiteral("folder_zip"),
                     QStringLiteral("Otomatik yedekler"),
                     QStringLiteral("Alınan yedekleri gör / geri yükle"),
                     [this] { return new BackupsScreen(&m_state); });
    list->addPageRow("moduleBackupsRow", QStringLiteral("dataset"),
                     QStringLiteral("Modül Yedekleri"),
                     QStringLiteral("Kasa, Stok, Zimmet gibi modülleri tek tek yedekle/paylaş"),
                     [] { return new ModuleBackupsScreen; });

    list->addHeader(QStringLiteral("Ofis Paylaşımı"));
    list->addPageRow("settings-network-row", QStringLiteral("lan"),
                     QStringLiteral("Ağ / Sunucu Ayarları"),
                     QStringLiteral("Kişileri birden fazla bilgisayarla paylaş"),
                     [this] { return new NetworkSettingsScreen(&m_state); });

    list->addHeader(QStringLiteral("Bildirimler"));
    list->addPageRow("emailNotificationsRow", QStringLiteral("forward_to_inbox"),
                     QStringLiteral("E-posta Bildirimleri"),
                     QStringLiteral("Servis tamamlanınca müşteriye otomatik bilgilendirme"),
                     [] { return new EmailNotificationSettingsScreen; });
    onClick(list->addRow("exportCsvRow", QStringLiteral("table_chart"),
                         QStringLiteral("Excel/CSV özet"),
                         QStringLiteral("Tüm belgelerin listesini tabloya aktar"), Trailing::None),
            [this] { exportCsv(); });
    list->addPageRow("trashRow", QStringLiteral("delete"), QStringLiteral("Çöp kutusu"),
                     QStringLiteral("Silinen belgeler (30 gün)"),
                     [this] { return new TrashScreen(m_state); });

    list->addHeader(QStringLiteral("Görünüm"));
    // Nothing is connected to a click on this row, hence the plain arrow cursor; the choice is
    // made with the buttons placed under it.
    list->addRow("themeRow", QStringLiteral("palette"), QStringLiteral("Tema"), {}, Trailing::None)
        ->setCursor(Qt::ArrowCursor);
    list->column()->addWidget(buildThemeChoice(list->content()));

    list->addHeader(QStringLiteral("Belge Ayarları"));
    list->addPageRow(
        "companyInfoRow", QStringLiteral("business"), QStringLiteral("Şirket bilgileri (antet)"),
        QStringLiteral("PDF çıktılarının üstüne ad + logo"), [] { return new CompanyInfoScreen; });
    // Both read and keep this machine's catalogue, or read the office's archive on a client.
    list->addPageRow("documentTypesRow", QStringLiteral("category"),
                     QStringLiteral("Belge türleri"),
                     QStringLiteral("Kendi türlerini ekle (iş teklifi, fatura...), geçerlilik ve "
                                    "takip"),
                     [] { return new CategoryManagementScreen; })
        ->setShown(ClientOffers::offers(QStringLiteral("belgeler.turler")));
    // Whether this row is shown is settled once, here, as for the document types and the
    // consistency check. refresh() does not revisit these three, unlike the trash and
    // reclassification rows, whose visibility it sets again on each run.
    list->addPageRow("statsRow", QStringLiteral("bar_chart"), QStringLiteral("İstatistikler"),
                     QStringLiteral("Belge dağılımı, son 6 ay, eksik türler"),
                     [this] { return new StatsScreen(m_state); })
        ->setShown(ClientOffers::offers(QStringLiteral("belgeler.istatistik")));
    onClick(list->addRow("reclassifyRow", QStringLiteral("auto_fix_high"),
                         QStringLiteral("Belgeleri yeniden sınıflandır"),
                         QStringLiteral("Tür/kelime değişince tüm belgeleri yeniden tara"),
                         Trailing::None),
            [this] { reclassify(); });
    list->addPageRow("activityLogRow", QStringLiteral("history"), QStringLiteral("İşlem geçmişi"),
                     QStringLiteral("Ne zaman ne yapıldı"),
                     [this] { return new ActivityLogScreen(m_state); });

    list->addHeader(QStringLiteral("Bakım"));
    list->addPageRow("consistencyRow", QStringLiteral("fact_check"),
                     QStringLiteral("Veri tutarlılığı kontrolü"),
                     QStringLiteral("Bağlı kayıtların (Kasa↔Cari vb.) birbirini tuttuğunu doğrula"),
                     [] { return new ConsistencyCheckScreen; })
        ->setShown(ClientOffers::offers(QStringLiteral("ayarlar.tutarlilik")));

    list->addHeader(QStringLiteral("Hakkında"));
    // The text given here is provisional: refresh() rewrites it, adding the running version when
    // that is known.
    list->addRow("aboutRow", QStringLiteral("info"), QStringLiteral("Orvanta"), kAboutText,
                 Trailing::None)
        ->setCursor(Qt::ArrowCursor);
    onClick(list->addRow("updateRow", QStringLiteral("system_update"),
                         QStringLiteral("Güncellemeleri Kontrol Et"), kUpdateIdle, Trailing::None),
            [this] { checkForUpdate(true); });
}

QWidget* SettingsScreen::buildThemeChoice(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("themeChoice"));
    auto* layout = paddedRow(box, QMargins(16, 4, 16, 8), 0);
    m_themeGroup = new QButtonGroup(box);
    m_themeGroup->setExclusive(true);
    const struct {
        const char* name;
        QString label;
        AppState::ThemeMode mode;
    } segments[] = {
        {"themeSystem", QStringLiteral("Sistem"), AppState::ThemeMode::system},
        {"themeLight", QStringLiteral("Açık"), AppState::ThemeMode::light},
        {"themeDark", QStringLiteral("Koyu"), AppState::ThemeMode::dark},
    };
    for (const auto& segment : segments) {
        auto* button = variantButton(QString::fromLatin1(segment.name), QStringLiteral("outlined"),
                                     box, segment.label);
        button->setCheckable(true);
        // The enum value doubles as the button's id. chooseTheme() casts it back, and refresh()
        // and restyle() find the button by it, so the number has to stay the same in all of them.
        m_themeGroup->addButton(button, static_cast<int>(segment.mode));
        layout->addWidget(button, 1);
    }
    // idClicked comes from a user's click and not from setChecked(), so refresh() can tick the
    // current button without calling chooseTheme() again.
    connect(m_themeGroup, &QButtonGroup::idClicked, this, &SettingsScreen::chooseTheme);
    return box;
}

void SettingsScreen::restyle()
{
    const ColorScheme& scheme = AppTheme::current().scheme;
    // A move to another parent comes as a style change too; the same colours need no new sheets.
    const QString colours =
        scheme.primary.name() + scheme.outlineVariant.name() + scheme.onSurface.name();
    if (colours == m_styledWith) {
        return;
    }
    // Stored before the painting, so that a style change arriving while the headers and icons are
    // being set finds equal colours and returns at once instead of starting over.
    m_styledWith = colours;
    m_list->paintHeaders(scheme);
    const QString icons[] = {QStringLiteral("brightness_auto"), QStringLiteral("light_mode"),
                             QStringLiteral("dark_mode")};
    // Indexes the icons by button id, which requires the ThemeMode values to be 0 for system, 1
    // for light and 2 for dark. Another numbering would pair icons with the wrong buttons, or make
    // button() return null.
    for (int mode = 0; mode < 3; ++mode) {
        m_themeGroup->button(mode)->setIcon(MaterialIcons::icon(icons[mode], scheme.onSurface, 18));
    }
}

void SettingsScreen::changeEvent(QEvent* event)
{
    ShellPage::changeEvent(event);
    // A theme switch reaches the page as a style change.
    if (event->type() == QEvent::StyleChange && m_themeGroup) {
        restyle();
    }
}

// Copies the stored lock, biometric and weekly backup settings into the members refresh() paints
// from. It has to run after a write to AppLockService, or the switch and the rows depending on it
// would show the earlier state.
void SettingsScreen::loadLock()
{
    m_lockOn = AppLockService::isEnabled();
    m_biometricOn = AppLockService::isBiometricEnabled();
    m_biometricAvailable = AppLockService::canUseBiometrics();
    m_autoBackupOn = BackupService::isAutoEnabled();
    refresh();
}

// Asks for a newer version and shows the outcome in the update row and the banner. `manual`
// decides whether "up to date" and "failed" are also said in a snack bar; the check at start stays
// silent in both cases.
QCoro::Task<> SettingsScreen::checkForUpdate(bool manual)
{
    if (m_checking) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Set before the first suspension, so a second click during the request leaves at the guard
    // above. refresh() disables the row and lets it spin meanwhile.
    m_checking = true;
    refresh();
    const UpdateCheckResult result = co_await UpdateCheckerService::checkForUpdate();
    if (!self) {
        co_return;
    }
    // Replaces the earlier finding as a whole. refresh() then creates, keeps or removes the banner
    // according to it, which is why an available update needs no message below.
    m_update = result.update;
    m_checking = false;
    refresh();
    if (manual && isStillShown(self)) {
        if (result.state == UpdateCheckResult::State::UpToDate) {
            SnackBar::show(this, QStringLiteral("Zaten en güncel sürümü kullanıyorsunuz."));
        } else if (result.state == UpdateCheckResult::State::Failed) {
            SnackBar::show(this,
                           QStringLiteral("Güncelleme kontrol edilemedi — bağlantıyı kontrol et."));
        }
    }
}

void SettingsScreen::enableLock()
{
    // The dialog returns its answer directly, so the page may be destroyed while it is open;
    // `self` turns null then, and no member may be read.
    const QPointer<QWidget> self(this);
    const std::optional<QString> pin = askDialog<PinSetDialog>(this, &PinSetDialog::pin);
    if (!self) {
        return;
    }
    if (!pin) {
        refresh();  // the switch goes back to the stored value
        return;
    }
    const QString code = AppLockService::setPin(*pin);
    // Comes before the recovery code is shown, so that the switch and the PIN rows already match
    // the stored lock while the user reads the code.
    loadLock();
    if (!isStillShown(self)) {
        return;
    }
    RecoveryCodeDialog::showCode(code, this);
    if (isStillShown(self)) {
        SnackBar::show(this, QStringLiteral("Uygulama kilidi açıldı."));
    }
}

void SettingsScreen::disableLock()
{
    const QPointer<QWidget> self(this);
    const bool yes = confirmQuestion(this, QStringLiteral("Kilit kaldırılsın mı?"),
                                     QStringLiteral("Açılışta artık PIN sorulmayacak."),
                                     QStringLiteral("Kaldır"));
    if (!self) {
        return;
    }
    if (yes) {
        AppLockService::disable();
        loadLock();
    } else {
        // Answering no leaves the service untouched; m_lockOn is still true and the switch returns
        // to on.
        refresh();
    }
}

void SettingsScreen::setBiometric(bool on)
{
    AppLockService::setBiometric(on);
    m_biometricOn = on;
    refresh();
}

void SettingsScreen::setAutoBackup(bool on)
{
    BackupService::setAutoEnabled(on);
    m_autoBackupOn = on;
    refresh();
}

QCoro::Task<> SettingsScreen::backup()
{
    const QPointer<QWidget> self(this);
    // The failure prefix is empty because shareExport() gets its own. The work yields an empty
    // text, which runBusy() does not show, so sharing is not followed by a second message.
    return runBusy("backupRow", QStringLiteral("Yedekleniyor…"), {},
                   [self]() -> QCoro::Task<QString> {
                       co_await shareExport(self, BackupService::createBackup(),
                                            QStringLiteral("Orvanta yedeği"),
                                            QStringLiteral("Yedekleme hatası: "));
                       co_return QString();
                   });
}

QCoro::Task<> SettingsScreen::restore()
{
    // Leaves before asking when an operation is already running. runBusy() tests the flag again,
    // which covers one that started while the dialogs below were open.
    if (m_busy) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(
            this, QStringLiteral("Geri yüklensin mi?"),
            QStringLiteral("Yedekteki veriler mevcut arşivin üzerine yazılır. Devam edilsin mi?"),
            QStringLiteral("Geri yükle")) ||
        !isStillShown(self)) {
        co_return;
    }
    // The page is tested again after the picker, as after the question: both wait for the user,
    // and a page that has gone from view must not start overwriting the archive.
    const std::optional<PickedFile> file = archivePicker.pick(this);
    if (!file || !isStillShown(self)) {
        co_return;
    }
    // The app state outlives this page; the page may be gone when the restore ends.
    const QPointer<AppState> state(&m_state);
    // Made before it is awaited: GCC 12 frees a lambda made inside a co_await expression twice.
    QCoro::Task<> restoring =
        runBusy("restoreRow", QStringLiteral("Geri yükleniyor…"), {},
                [file, state]() -> QCoro::Task<QString> {
                    const BackupsScreen::Restore restored =
                        co_await BackupsScreen::restoreFrom(file->path(), state);
                    co_return restored.message;
                });
    co_await std::move(restoring);
}

void SettingsScreen::showProgress(const char* rowName, const QString& doing)
{
    // Gives back a row still held from before. Without this its original second line would be
    // overwritten by the next assignment to m_progressRowSubtitle and lost.
    endProgress();
    m_progressRow = QString::fromLatin1(rowName);
    m_progressDoing = doing;
    SettingsRow* progressRow = row(m_progressRow);
    m_progressRowSubtitle = progressRow->subtitle();
    progressRow->setSubtitle(doing);
    progressRow->setSpinning(true);
}

void SettingsScreen::endProgress()
{
    if (m_progressRow.isEmpty()) {
        return;
    }
    SettingsRow* progressRow = row(m_progressRow);
    progressRow->setSubtitle(m_progressRowSubtitle);
    progressRow->setSpinning(false);
    // The empty name marks that no row is held: it makes a second endProgress() do nothing and
    // lets late progress signals pass without touching a row.
    m_progressRow.clear();
}

QCoro::Task<> SettingsScreen::exportCsv()
{
    const QPointer<QWidget> self(this);
    // The app state outlives this page.
    AppState* state = &m_state;
    // Runs without a progress row, so the operation shows itself through the disabled rows alone.
    // The closure captures no `this`; it works through `state` and the guarded `self`, so it can
    // go on after the page is destroyed.
    return runBusy(
        nullptr, {}, QStringLiteral("CSV hatası: "), [self, state]() -> QCoro::Task<QString> {
            // Unread persons are not none: the summary would name nobody's documents. They are
            // read again first.
            if (const std::optional<QString> unread = co_await state->readUnreadPersons()) {
                co_return *unread;
            }
            QHash<qint64, QString> names;
            for (const Employee& person : state->employees()) {
                // The summary looks names up by id, so a person without one cannot be matched to a
                // document and is left out of the table.
                if (person.id) {
                    names.insert(*person.id, person.fullName);
                }
            }
            const QList<DocumentRecord> documents = co_await state->allDocuments();
            co_await saveExport(self, ExportOperations::saveDocumentSummary(documents, names),
                                QStringLiteral("Orvanta belge özeti"),
                                QStringLiteral("CSV hatası: "));
            co_return QString();
        });
}

QCoro::Task<> SettingsScreen::reclassify()
{
    return runBusy(nullptr, {}, QStringLiteral("Hata: "), [this]() -> QCoro::Task<QString> {
        // `this` is used to start the call and not after it resumes; the lines below need nothing
        // but the count, so the page may disappear during the scan.
        const int changed = co_await m_state.reclassifyAll();
        co_return TurkishFormat::formatCount(changed) +
            QStringLiteral(" belge yeniden sınıflandırıldı.");
    });
}

// `doing`, `failurePrefix` and `work` are taken by value so that they live in this coroutine's
// frame. That matters most for `work`: a lambda coroutine reads its captures from the closure
// object, which must exist until it finishes. `progressRow` may be a bare pointer because it is
// read before the first suspension.
QCoro::Task<> SettingsScreen::runBusy(const char* progressRow, QString doing, QString failurePrefix,
                                      std::function<QCoro::Task<QString>()> work)
{
    if (m_busy) {
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Nothing suspends between the guard above and this line, so two operations cannot both pass
    // it.
    setBusy(true);
    if (progressRow) {
        showProgress(progressRow, doing);
    }
    const std::optional<QString> message = co_await awaitValue(self, work(), failurePrefix);
    // Kept in the tray meanwhile, the rows come back usable: only a page taken away is left.
    if (!isStillPlaced(self)) {
        co_return;
    }
    endProgress();
    setBusy(false);
    // No message appears for a missing value or an empty text, as backup() and exportCsv() return
    // after handing over their file.
    if (message && !message->isEmpty()) {
        SnackBar::show(this, *message);
    }
}

void SettingsScreen::chooseTheme(int mode)
{
    const auto themeMode = static_cast<AppState::ThemeMode>(mode);
    // The mode is stored first and applied second. Applying changes the application's style, which
    // comes back through changeEvent() to restyle().
    m_state.setThemeMode(themeMode);
    applyTheme(themeMode);
}

// The way to change m_busy: setting the member directly would leave the four operation rows
// enabled or disabled as they were.
void SettingsScreen::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Paints the rows from the members, the app state and the session, without reading the lock or
// backup services. It can run repeatedly and in any state of the page once buildRows() is done.
void SettingsScreen::refresh()
{
    row(QStringLiteral("settings-pin-switch"))->setChecked(m_lockOn);
    row(QStringLiteral("changePinRow"))->setShown(m_lockOn);
    SettingsRow* biometric = row(QStringLiteral("biometricRow"));
    // Offered under two conditions: a lock that is on and a device that can do it. With the lock
    // off the row is hidden even if m_biometricOn is true.
    biometric->setShown(m_lockOn && m_biometricAvailable);
    biometric->setChecked(m_biometricOn);
    row(QStringLiteral("autoBackupRow"))->setChecked(m_autoBackupOn);
    // The administration rows are the owner's: a restricted local profile does not see them.
    const bool owner = NetworkSettingsScreen::visibleFor(LocalSessionService::instance());
    for (const char* name :
         {"backupRow", "restoreRow", "autoBackupRow", "settings-backup-destinations-row",
          "backupsRow", "moduleBackupsRow", "settings-network-row", "activityLogRow"}) {
        row(QString::fromLatin1(name))->setShown(owner);
    }
    // This machine's trash and classification: a client changes no document here.
    row(QStringLiteral("trashRow"))
        ->setShown(owner && ClientOffers::offers(QStringLiteral("belgeler.cop")));
    row(QStringLiteral("reclassifyRow"))
        ->setShown(ClientOffers::offers(QStringLiteral("belgeler.siniflandir")));
    // These are the rows whose handlers go through runBusy(); one added to that group belongs in
    // this list too. The update row is absent because m_checking governs it, so a check can run
    // beside a backup.
    for (const char* name : {"backupRow", "restoreRow", "exportCsvRow", "reclassifyRow"}) {
        row(QString::fromLatin1(name))->setEnabled(!m_busy);
    }

    row(QStringLiteral("themeRow"))->setSubtitle(themeLabel(m_state.themeMode()));
    if (QAbstractButton* current = m_themeGroup->button(static_cast<int>(m_state.themeMode()))) {
        current->setChecked(true);
    }

    // With a version of "1.2.0" the line ends in " · v1.2.0"; with an empty one the plain text
    // stands.
    row(QStringLiteral("aboutRow"))
        ->setSubtitle(m_version.isEmpty() ? kAboutText
                                          : kAboutText + QStringLiteral(" · v") + m_version);
    SettingsRow* update = row(QStringLiteral("updateRow"));
    update->setEnabled(!m_checking);
    update->setSpinning(m_checking);
    update->setSubtitle(m_update ? QStringLiteral("Yeni sürüm mevcut: v") + m_update->latest
                                 : kUpdateIdle);

    // The banner carries the version it was made for. If it shows 2.1 and m_update now says 2.2,
    // it is deleted here and made anew below; if m_update still says 2.1, it stays; if m_update is
    // empty, it goes and none follows.
    if (m_banner && (!m_update || m_banner->property("latest").toString() != m_update->latest)) {
        delete m_banner;
        // The pointer must be cleared, since the next test reads it to decide whether a banner has
        // to be made.
        m_banner = nullptr;
    }
    if (m_update && !m_banner) {
        m_banner = new UpdateBanner(*m_update, this);
        m_banner->setProperty("latest", m_update->latest);
        m_bannerSlot->addWidget(m_banner);
    }
}
