/*
 * Keeps the list of extra folders that backups are copied to. Adding a folder, adding OneDrive and
 * removing an entry take the same path: each passes its write to change(), which locks the
 * controls, runs the write and calls load() to fill the page from BackupService again. The shown
 * list therefore comes from the service after each change and is not edited in place.
 */
#include "screens/settings/backup_destinations_screen.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include "services/backup_service.h"
#include "services/ui/path_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/loading_stack.h"
#include "widgets/card_list_model.h"
#include "widgets/hint_label.h"
#include "widgets/card_list_view.h"
#include "widgets/page_title_bar.h"
#include "widgets/picker_seam.h"
#include "widgets/rows_tall_list.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"

namespace {

// One picker serves all instances of the screen, so a replacement set for testing stays in force
// for later screens too until it is replaced again.
PickerSeam<QString> folderPicker([](QWidget* parent) {
    return PathPicker::pickFolder(parent, QStringLiteral("Yedeklerin kopyalanacağı klasörü seçin"));
});

// The full path is shown with the label because labels can be equal: D:/Yedek and E:/Yedek both
// read "Yedek".
CardListModel::Card describeDestination(const QString& path)
{
    return {QStringLiteral("folder"), BackupDestinationsScreen::labelFor(path), path};
}

}  // namespace

BackupDestinationsScreen::BackupDestinationsScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("backupDestinationsScreen"));
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("Yedekleme Konumları"), this);

    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);

    auto* page = new QWidget(m_body);
    page->setObjectName(QStringLiteral("destinationsContent"));
    auto* column = paddedColumn(page, QMargins(16, 4, 16, 16), 12);
    // load() shows this page by its index 1, so a widget added to the stack before it would be
    // shown in its place.
    m_body->addWidget(page);

    auto* intro = wrappedLabel(
        QStringLiteral("Haftalık otomatik yedek, aşağıya eklediğiniz her klasöre ayrıca "
                       "kopyalanır. Bilgisayarınız arızalanır ya da kaybolursa verileriniz bu "
                       "konumlarda güvende kalır — Google Drive, Dropbox, bir USB bellek ya da "
                       "harici disk klasörü ekleyebilirsiniz."),
        page, QStringLiteral("destinationsIntro"));
    column->addWidget(intro);

    m_oneDriveCard = new QFrame(page);
    m_oneDriveCard->setObjectName(QStringLiteral("oneDriveCard"));
    // The selector must match the object name set above. It limits the background and the round
    // corners to the card itself, while the labels inside take only the text colour.
    m_oneDriveCard->setStyleSheet(
        QStringLiteral("#oneDriveCard { background: %1; border-radius: 12px; }"
                       "#oneDriveCard QLabel { color: %2; }")
            .arg(theme.scheme.primaryContainer.name(), theme.scheme.onPrimaryContainer.name()));
    auto* cardLayout = paddedRow(m_oneDriveCard, QMargins(16, 12, 12, 12), 14);
    cardLayout->addWidget(iconOnlyLabel(QStringLiteral("cloud"), theme.scheme.onPrimaryContainer,
                                        28, m_oneDriveCard));
    QVBoxLayout* texts = addTextColumn(cardLayout);
    auto* cloudTitle =
        fontLabel(QStringLiteral("OneDrive bulundu"), theme.font(15, 600), m_oneDriveCard);
    texts->addWidget(cloudTitle);
    texts->addWidget(wrappedLabel(QStringLiteral("Otomatik yedekleri OneDrive klasörünüze de "
                                                 "kopyalamak ister misiniz?"),
                                  m_oneDriveCard));
    m_addOneDrive = variantButton(QStringLiteral("addOneDriveButton"), QStringLiteral("filled"),
                                  m_oneDriveCard, QStringLiteral("Ekle"));
    connect(m_addOneDrive, &QPushButton::clicked, this, &BackupDestinationsScreen::addOneDrive);
    cardLayout->addWidget(m_addOneDrive);
    column->addWidget(m_oneDriveCard);

    m_empty = wrappedLabel(QStringLiteral("Henüz ek bir yedekleme konumu eklenmedi."), page,
                           QStringLiteral("destinationsEmpty"));
    m_empty->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    column->addWidget(m_empty);

    // The paths are the model's keys: describeDestination turns a key into its card, and KeyRole
    // gives the path back when the card's delete button is clicked.
    m_model = new CardListModel(describeDestination, CardListModel::Trailing::Delete,
                                CardListModel::BusyLook::Disabled, this);
    m_list = new CardListView(page);
    m_list->setObjectName(QStringLiteral("destinationList"));
    m_list->setInset({});
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
    // toString() yields a string of its own that lives until remove() returns, so the path stays
    // valid while load() replaces the model's rows.
    connect(m_list, &CardListView::trailingClicked, this, [this](const QModelIndex& index) {
        remove(index.data(CardListModel::KeyRole).toString());
    });

    m_addFolder = namedButton(
        QStringLiteral("addFolderButton"), page, QStringLiteral("Klasör Ekle"),
        MaterialIcons::icon(QStringLiteral("create_new_folder"), theme.scheme.primary, 20));
    connect(m_addFolder, &QPushButton::clicked, this, &BackupDestinationsScreen::addFolder);
    column->addWidget(m_addFolder);
    column->addStretch();

    QTimer::singleShot(0, this, &BackupDestinationsScreen::load);
}

void BackupDestinationsScreen::setFolderPickerForTesting(FolderPicker picker)
{
    folderPicker.replace(std::move(picker));
}

QString BackupDestinationsScreen::labelFor(const QString& path)
{
    // The right side is an optional. When it is empty it equals no path, so the label then comes
    // from the split below.
    if (path == BackupService::oneDriveBackupsPath()) {
        return QStringLiteral("OneDrive");
    }
    // Folders written on Windows end up here too, so both separators count.
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    // "C:\Yedek\Arsiv\" splits into "C:", "Yedek" and "Arsiv" and is labelled "Arsiv"; the empty
    // piece after the last separator is skipped. A path of separators alone, such as "/", leaves
    // no piece and is its own label.
    const QStringList pieces = path.split(separators, Qt::SkipEmptyParts);
    return pieces.isEmpty() ? path : pieces.constLast();
}

void BackupDestinationsScreen::load()
{
    const QStringList destinations = BackupService::customDestinations();
    const std::optional<QString> oneDrive = BackupService::oneDriveBackupsPath();
    m_model->setKeys(destinations);
    // The offer shows only while a OneDrive folder is known and not yet in the list, so adding it
    // hides the card on the reload and removing it brings the card back. The paths are compared as
    // text.
    m_oneDriveCard->setVisible(oneDrive && !destinations.contains(*oneDrive));
    m_empty->setVisible(destinations.isEmpty());
    m_list->setVisible(!destinations.isEmpty());
    // The list is as tall as its cards, so the button stays right under it.
    const int rows = static_cast<int>(destinations.size());
    // The row height is measured on the first card, so setKeys() must have run before. With no
    // destinations there is no card to measure, but the list is hidden then.
    fitToRows(m_list, rows, m_list->sizeHintForRow(0) + 8);
    m_loading = false;
    m_body->setCurrentIndex(1);
}

void BackupDestinationsScreen::addFolder()
{
    // An empty result means that no folder was chosen, and the list stays as it is.
    const std::optional<QString> folder = folderPicker.pick(this);
    if (!folder) {
        return;
    }
    // Capturing by reference works because change() runs the function before it returns; a
    // change() that ran it later would need a copy of the path.
    change([&] { BackupService::addCustomDestination(*folder); });
}

void BackupDestinationsScreen::addOneDrive()
{
    // Asked again at the click and not remembered from load(), since the folder may have gone
    // while the card was on screen.
    const std::optional<QString> oneDrive = BackupService::oneDriveBackupsPath();
    if (!oneDrive) {
        return;
    }
    change([&] { BackupService::addCustomDestination(*oneDrive); });
}

void BackupDestinationsScreen::remove(const QString& path)
{
    change([&] { BackupService::removeCustomDestination(path); });
}

void BackupDestinationsScreen::change(const std::function<void()>& change)
{
    // A change that arrives while another runs is dropped, not queued.
    if (m_busy) {
        return;
    }
    // The reload belongs to the busy span, so the controls open again only on the fresh list. The
    // function passed in must not throw: setBusy(false) would be skipped and the page would stay
    // locked.
    setBusy(true);
    change();
    load();
    setBusy(false);
}

void BackupDestinationsScreen::setBusy(bool busy)
{
    // The flag turns further changes away in change(), and the disabled cards and buttons show it;
    // they are set together so that they cannot drift apart.
    m_busy = busy;
    m_model->setAllBusy(busy);
    m_addOneDrive->setEnabled(!busy);
    m_addFolder->setEnabled(!busy);
}
