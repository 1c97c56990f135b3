/*
 * Lists the automatic backup files and restores, shares or deletes one through a popup menu. The
 * file's path is the card's key and travels from the card to the menu and on to the action.
 * restore() handles the question, the busy state and the messages, while the static restoreFrom()
 * does the work without touching the page, so it does not depend on the page staying open.
 * Progress comes in separately, through a signal of BackupActivity.
 */
#include "screens/settings/backups_screen.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "services/backup_activity.h"
#include "services/backup_service.h"
#include "services/file_share_service.h"
#include "services/storage_service.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_stack.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/hint_label.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

// 1024 × 1024: a file of 5767168 bytes gives 5.5 before formatting.
constexpr double kBytesPerMegabyte = 1048576.0;

// Time and size come from the file system each time the card is drawn.
CardListModel::Card describeBackup(const QString& path)
{
    const QFileInfo file(path);
    return {QStringLiteral("archive"), TurkishFormat::formatDateTime(file.lastModified()),
            TurkishFormat::formatNumber(static_cast<double>(file.size()) / kBytesPerMegabyte, 1) +
                QStringLiteral(" MB")};
}

// What a finished restore says: plain success, or how many files could not be written.
QString restoredText(const QStringList& unwritten)
{
    // Unwritten files do not undo the restore: the database is back in both cases, and only the
    // message differs.
    if (unwritten.isEmpty()) {
        return QStringLiteral("Yedek geri yüklendi.");
    }
    return QStringLiteral(
               "Veritabanı geri yüklendi, ama %1 dosya yazılamadı. Diskte yer/izin "
               "kontrol edin.")
        .arg(unwritten.size());
}

}  // namespace

BackupsScreen::BackupsScreen(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("backupsScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Otomatik Yedekler"), this);

    m_progress = centredLabel({}, QStringLiteral("restoreProgress"), this);
    m_progress->setContentsMargins(16, 8, 16, 8);
    m_progress->hide();
    layout->addWidget(m_progress);
    connect(&BackupActivity::instance(), &BackupActivity::progressed, this,
            &BackupsScreen::showProgress);

    m_body = new CardListStack(this);
    layout->addWidget(m_body, 1);
    m_model = new CardListModel(describeBackup, CardListModel::Trailing::Menu,
                                CardListModel::BusyLook::Spinner, this);
    CardListView* list = m_body->addCards(
        centredMessage(QStringLiteral("Henüz otomatik yedek yok. Otomatik yedeklemeyi "
                                      "Ayarlar'dan açarsan, haftada bir otomatik yedek "
                                      "burada birikir."),
                       QStringLiteral("backupsEmpty"), m_body),
        m_model, QStringLiteral("backupList"));
    connect(list, &CardListView::trailingClicked, this, &BackupsScreen::openMenu);

    QTimer::singleShot(0, this, &BackupsScreen::load);
}

void BackupsScreen::load()
{
    QStringList paths;
    // The cards follow the order in which listBackups() returns the files; nothing is sorted here.
    for (const QFileInfo& file : BackupService::listBackups()) {
        paths.append(file.absoluteFilePath());
    }
    m_loading = false;
    m_body->showKeys(paths);
}

void BackupsScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    // No menu opens while a restore or a deletion runs, so a second action cannot start on top of
    // it.
    if (m_busy) {
        return;
    }
    // Each action captures its own copy of the path, because the index may no longer fit once the
    // list has been read again.
    const QString path = index.data(CardListModel::KeyRole).toString();
    popupActions(
        this, QStringLiteral("backupMenu"),
        {{QStringLiteral("Geri yükle"), QStringLiteral("restoreAction"),
          [this, path] { restore(path); }},
         {QStringLiteral("Paylaş"), QStringLiteral("shareAction"), [this, path] { share(path); }},
         {QStringLiteral("Sil"), QStringLiteral("deleteAction"), [this, path] { remove(path); }}},
        globalPos);
}

void BackupsScreen::share(const QString& path)
{
    // Sharing leaves the list as it is, so it needs neither the busy state nor a reload.
    try {
        FileShareService::shareFiles({path}, QStringLiteral("Orvanta yedeği"));
    } catch (...) {
        showCaughtFailure(this);
    }
}

void BackupsScreen::remove(const QString& path)
{
    // The failure is caught inside the busy span, so load() and setBusy(false) run after a failed
    // deletion too.
    setBusy(true);
    try {
        StorageService::deleteFile(path);
    } catch (...) {
        // The list read next shows whether the file is still there; the reason shows too.
        showCaughtFailure(this);
    }
    load();
    setBusy(false);
}

// The path is taken by value, because a reference could dangle once the coroutine has been
// suspended.
QCoro::Task<> BackupsScreen::restore(QString path)
{
    // Events go on being handled while the question is open, so the page may be closed or
    // destroyed before the answer. The shown check therefore stands after the question, and no
    // member is touched until both have passed.
    const QPointer<QWidget> self(this);
    if (!confirmQuestion(this, QStringLiteral("Geri yüklensin mi?"),
                         QStringLiteral("Bu yedekteki veriler mevcut verinin üzerine yazılır."),
                         QStringLiteral("Geri yükle")) ||
        !isStillShown(self)) {
        co_return;
    }
    // Set before the wait begins: it blocks the menu and also lets showProgress() write its texts.
    setBusy(true);
    m_progress->setText(QStringLiteral("Geri yükleniyor…"));
    m_progress->show();
    const Restore outcome = co_await restoreFrom(path, m_state);
    // The page may have been destroyed during the wait, so this check must come before the first
    // use of a member.
    if (!self) {
        co_return;
    }
    m_progress->hide();
    setBusy(false);
    // This depends on putBack and not on the message: if only the reading afterwards failed, the
    // data has changed all the same. The busy state is already cleared, so receivers meet a page
    // that is free again.
    if (outcome.putBack) {
        emit restored();
    }
    // Checked once more, since a receiver of restored() may have closed or destroyed the page.
    if (isStillShown(self)) {
        SnackBar::show(this, outcome.message);
    }
}

// putBack is set as soon as the backup is restored. An exception from restoreBackup() leaves it
// false, while one from the later reading changes only the message.
QCoro::Task<BackupsScreen::Restore> BackupsScreen::restoreFrom(QString path,
                                                               QPointer<AppState> state)
{
    Restore result;
    try {
        const QStringList unwritten = co_await BackupService::restoreBackup(path);
        result.putBack = true;
        result.message = restoredText(unwritten);
        // The state is checked before the reading and again after it, because it can be destroyed
        // while load() is awaited.
        if (state) {
            co_await state->load();
            // The restored data must read back; a failure here is no success.
            if (state && state->error()) {
                result.message = QStringLiteral("Geri yükleme hatası: ") + *state->error();
            }
        }
    } catch (...) {
        result.message =
            QStringLiteral("Geri yükleme hatası: ") + friendlyError(std::current_exception());
    }
    co_return result;
}

void BackupsScreen::showProgress(int done, int total)
{
    // BackupActivity is shared, so progress can arrive when this page has no work running; it is
    // ignored then.
    if (m_busy) {
        m_progress->setText(QStringLiteral("Geri yükleniyor… ") +
                            BackupActivity::progressText(done, total));
    }
}

void BackupsScreen::setBusy(bool busy)
{
    m_busy = busy;
    m_model->setAllBusy(busy);
}
