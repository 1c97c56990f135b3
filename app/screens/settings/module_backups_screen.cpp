/*
 * Lists the modules that can be backed up and offers, in a menu on each row, to export one to a
 * shared file or to restore it from a JSON file. The list model is keyed by module id, while the
 * menu finds its module by row number, so both are built from m_modules in the same order. Export
 * and import mark their module busy, do the work in a try block, and clear the mark afterwards
 * whether or not it failed, provided the screen still exists.
 */
#include "screens/settings/module_backups_screen.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "services/file_share_service.h"
#include "services/module_backup_service.h"
#include "services/ui/path_picker.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/confirm_question.h"
#include "widgets/hint_label.h"
#include "widgets/picker_seam.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

// The default way to get a file; a test can put another function in its place through
// setFilePickerForTesting(). The replacement is shared by every instance of the screen, as this
// object belongs to the file and not to a screen.
PickerSeam<PickedFile> modulePicker([](QWidget* parent) {
    return PathPicker::pickFile(parent, QStringLiteral("json"));
});

}  // namespace

ModuleBackupsScreen::ModuleBackupsScreen(QWidget* parent)
    : QWidget(parent), m_modules(ModuleBackupService::backupableModules())
{
    setObjectName(QStringLiteral("moduleBackupsScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Modül Yedekleri"), this);

    QLabel* note = hintLabel(
        QStringLiteral("Her modülün verisini tek başına yedekleyip paylaşabilirsin — ör. sadece "
                       "Stok'u dışa aktarmak, tüm programı paylaşmaz. Tüm veritabanının toplu "
                       "yedeği için Ayarlar → Yedekleme'yi kullan."),
        this, QStringLiteral("moduleBackupsNote"));
    note->setContentsMargins(16, 0, 16, 4);
    layout->addWidget(note);

    QHash<QString, QString> labels;
    QStringList ids;
    for (const FeatureModule& module : m_modules) {
        labels.insert(module.id, module.label);
        ids.append(module.id);
    }
    // The function gets its own copy of labels, because the model calls it for drawing long after
    // this constructor's local table has gone.
    m_model = new CardListModel(
        [labels](const QString& id) {
            return CardListModel::Card{QStringLiteral("backup"), labels.value(id), QString()};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Spinner, this);
    // The ids keep the order of m_modules; openMenu() depends on that when it uses the row as an
    // index.
    m_model->setKeys(ids);
    auto* list = new CardListView(this);
    list->setObjectName(QStringLiteral("moduleList"));
    list->setModel(m_model);
    layout->addWidget(list, 1);
    connect(list, &CardListView::trailingClicked, this, &ModuleBackupsScreen::openMenu);
}

void ModuleBackupsScreen::setFilePickerForTesting(FilePicker picker)
{
    modulePicker.replace(std::move(picker));
}

void ModuleBackupsScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    // A copy is taken, and copied again into the actions, so that an action does not depend on a
    // reference to this local. For a row outside the list, value() gives a default module instead
    // of failing.
    const FeatureModule module = m_modules.value(index.row());
    popupActions(this, QStringLiteral("moduleMenu"),
                 {{QStringLiteral("Yedekle / Paylaş"), QStringLiteral("exportAction"),
                   [this, module] { exportModule(module); }},
                  {QStringLiteral("Dosyadan Geri Yükle"), QStringLiteral("importAction"),
                   [this, module] { importModule(module); }}},
                 globalPos);
}

void ModuleBackupsScreen::exportModule(const FeatureModule& module)
{
    const QPointer<QWidget> self(this);
    m_model->setBusyKey(module.id, true);
    try {
        const QString path = ModuleBackupService::exportModule(module.id);
        FileShareService::shareFiles({path}, module.label + QStringLiteral(" yedeği"));
    } catch (...) {
        // A failure in either step ends here, so the message also covers a backup that was written
        // but could not be shared.
        showCaughtFailure(self, QStringLiteral("Yedek alınamadı: "));
    }
    // The mark is cleared for a screen that is merely hidden as well; only a destroyed one is
    // skipped, since m_model went with it.
    if (self) {
        m_model->setBusyKey(module.id, false);
    }
}

void ModuleBackupsScreen::importModule(const FeatureModule& module)
{
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> file = modulePicker.pick(this);
    // No file means that the person cancelled. The dialog also ran while other events were
    // handled, so the screen is tested again before it serves as parent of the question.
    if (!file || !isStillShown(self)) {
        return;
    }
    // The question comes before the busy mark and before any data is replaced, so a refusal leaves
    // nothing to undo.
    if (!confirmQuestion(
            this, module.label + QStringLiteral(" geri yüklensin mi?"),
            module.label + QStringLiteral(" modülünün MEVCUT verisi silinip bu dosyadaki "
                                          "verilerle değiştirilecek. Diğer modüller etkilenmez."),
            QStringLiteral("Geri yükle")) ||
        !isStillShown(self)) {
        return;
    }
    m_model->setBusyKey(module.id, true);
    try {
        const int rows = ModuleBackupService::importModule(module.id, file->path());
        // Sent before the test for a visible screen: the data has changed, and listeners need to
        // know even when nobody is left to read the message below.
        emit moduleRestored(module.id);
        if (isStillShown(self)) {
            SnackBar::show(this,
                           module.label + QStringLiteral(": %1 kayıt geri yüklendi.").arg(rows));
        }
    } catch (...) {
        showCaughtFailure(self, QStringLiteral("Geri yükleme hatası: "));
    }
    if (self) {
        m_model->setBusyKey(module.id, false);
    }
}
