/*
 * Shows one vehicle with its papers and maintenance log, and offers editing, deleting and a QR
 * code. The page keeps its own copy of the vehicle, which showVehicle() puts into the labels and
 * reloadVehicle() replaces after an edit. The log takes another path: requestLoad() leads to
 * load(), which fills the model, and showLog() picks the spinner, the list, the empty text or the
 * failure from the row count, m_loading and m_loadError. Both paths await the store, so load()
 * checks that the page is still there before touching it.
 */
#include "screens/filo/vehicle_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/vehicle_operations.h"
#include "providers/app_state.h"
#include "screens/filo/bakim_card_delegate.h"
#include "screens/filo/bakim_dialog.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/filo/vehicle_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/delete_then_close.h"
#include "widgets/edge_layout.h"
#include "widgets/expiry_color.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/popup_actions.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/rounded_panel.h"
#include "widgets/rows_tall_list.h"
#include "widgets/scroll_page.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_colour.h"
#include "widgets/undoable_deletion.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

constexpr int kRowSymbol = 18;
// Compared with the table names that DataChanges reports, so it must match the name used there.
const QString kBakimTable = QStringLiteral("arac_bakimlari");
// The grey of a row without a date: black at 54 %.
const QColor kNoDate = QColor(0, 0, 0, 138);

QFrame* vehicleCard(QWidget* parent, const char* name)
{
    return roundedPanel(parent, QLatin1String(name),
                        AppTheme::current().scheme.surfaceContainerLow.name());
}

QLabel* greyLabel(const QString& name, QWidget* parent)
{
    QLabel* label = wrappedLabel({}, parent, name);
    setTextColour(label, AppTheme::current().scheme.onSurfaceVariant);
    return label;
}

void deleteStoredBakim(const AracBakim& bakim)
{
    // Runs outside the page, from the record alone, so it needs nothing of the screen that started
    // the deletion.
    DeferredWrite::run(VehicleOperations::deleteBakim(bakim.id.value_or(0)),
                       QStringLiteral("Bakım kaydı silinemedi"));
}

}  // namespace

VehicleScreen::VehicleScreen(AppState& state, Vehicle vehicle, QWidget* parent)
    : QWidget(parent),
      m_state(state),
      m_vehicle(std::move(vehicle)),
      m_drivers(ClientOffers::offers(QStringLiteral("filo.surucu")))
{
    setObjectName(QStringLiteral("vehicleScreen"));
    const auto& theme = AppTheme::current();
    auto* layout = edgeColumn(this);
    auto* bar = new PageTitleBar(m_vehicle.name, this);
    // The bar makes its own title label; it is fetched by object name so that showVehicle() can
    // rename the page after an edit.
    m_title = bar->findChild<QLabel*>(QStringLiteral("screenTitle"));
    QToolButton* menu = menuButton(
        bar, QStringLiteral("vehicleMenuButton"), QStringLiteral("vehicleMenu"),
        {{QStringLiteral("QR Kodu Göster"), QStringLiteral("vehicleQrAction"),
          [this] { showQrCode(); }},
         {QStringLiteral("Düzenle"), QStringLiteral("vehicleEditAction"), [this] { edit(); }},
         {QStringLiteral("Sil"), QStringLiteral("vehicleDeleteAction"),
          [this] { confirmDelete(); }}});
    m_menu = menu->menu();
    bar->layout()->addWidget(menu);
    layout->addWidget(bar);

    const auto [scroll, page, column] = ScrollPage::column(this, {16, 8, 16, 24}, 8);
    scroll->setObjectName(QStringLiteral("vehiclePageScroll"));
    page->setObjectName(QStringLiteral("vehiclePage"));

    QFrame* header = vehicleCard(page, "vehicleHeader");
    auto* headerColumn = paddedColumn(header, {16, 14, 16, 14}, 6);
    m_kind = namedLabel(QStringLiteral("vehicleKindLabel"), header);
    QColor pale = VehicleStyle::kBlueGrey;
    pale.setAlphaF(0.12);
    // HexArgb keeps the 12 % alpha in the style sheet; the plain colour name would drop it and
    // paint text and ground in the same colour.
    m_kind->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 3px 8px; "
                       "font-weight: bold; font-size: 12pt; }")
            .arg(VehicleStyle::kBlueGrey.name(), pale.name(QColor::HexArgb)));
    headerColumn->addWidget(m_kind, 0, Qt::AlignLeft);
    m_brand = namedLabel(QStringLiteral("vehicleBrandLabel"), theme.titleMedium(), header);
    m_brand->setWordWrap(true);
    headerColumn->addWidget(m_brand);
    m_driverRow = new QWidget(header);
    auto* driverLine = edgeRow(m_driverRow);
    driverLine->addWidget(
        iconOnlyLabel(QStringLiteral("person"), theme.scheme.onSurfaceVariant, 18, m_driverRow));
    m_driver = namedLabel(QStringLiteral("vehicleDriverLabel"), m_driverRow);
    driverLine->addWidget(m_driver, 1);
    headerColumn->addWidget(m_driverRow);
    m_note = greyLabel(QStringLiteral("vehicleNoteLabel"), header);
    headerColumn->addWidget(m_note);
    column->addWidget(header);

    auto* papersHeading = fontLabel(QStringLiteral("Muayene / Sigorta"), theme.titleMedium(), page);
    papersHeading->setContentsMargins(0, 12, 0, 4);
    column->addWidget(papersHeading);
    QFrame* papers = vehicleCard(page, "vehiclePapers");
    auto* paperColumn = paddedColumn(papers, {16, 12, 16, 12});
    // The label pointers come in by reference and are members, so both rows must be added before
    // showVehicle() runs. The fixed 22 px box around the 18 px symbol lines up the two texts.
    const auto addPaperRow = [&](const char* iconName, const char* textName, QLabel*& icon,
                                 QLabel*& text) {
        auto* line = new QHBoxLayout;
        icon = namedLabel(QLatin1String(iconName), papers);
        icon->setFixedSize(kRowSymbol + 4, kRowSymbol + 4);
        line->addWidget(icon);
        text = namedLabel(QLatin1String(textName), papers);
        line->addWidget(text, 1);
        paperColumn->addLayout(line);
    };
    addPaperRow("inspectionIcon", "inspectionText", m_inspectionIcon, m_inspection);
    addPaperRow("insuranceIcon", "insuranceText", m_insuranceIcon, m_insurance);
    column->addWidget(papers);

    auto* logBar = new QHBoxLayout;
    logBar->setContentsMargins(0, 12, 0, 0);
    m_logHeading = namedLabel(QStringLiteral("bakimHeading"), theme.titleMedium(), page);
    logBar->addWidget(m_logHeading, 1);
    auto* add = variantButton(QStringLiteral("bakimAddButton"), QStringLiteral("text"), page,
                              QStringLiteral("Ekle"),
                              MaterialIcons::icon(QStringLiteral("add"), theme.scheme.primary, 18));
    connect(add, &QPushButton::clicked, this, [this] { addBakim(); });
    logBar->addWidget(add);
    column->addLayout(logBar);

    // Holds the empty text, the failure and the list, of which showLog() brings one to the front
    // or shows the spinner instead.
    m_logArea = new LoadingStack(page);
    m_logEmpty = greyLabel(QStringLiteral("bakimEmpty"), m_logArea);
    m_logEmpty->setText(QStringLiteral("Henüz bakım kaydı yok."));
    m_logEmpty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_logArea->addWidget(m_logEmpty);
    // A log that could not be read says why, and is read again from here.
    m_logFailure = new QWidget(m_logArea);
    auto* failureColumn = edgeColumn(m_logFailure, 8);
    m_logError = greyLabel(QStringLiteral("bakimError"), m_logFailure);
    m_logError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    failureColumn->addWidget(m_logError);
    QPushButton* retry =
        namedButton(QStringLiteral("bakimErrorRetry"), m_logFailure, QStringLiteral("Tekrar Dene"));
    connect(retry, &QPushButton::clicked, this, [this] {
        // Setting m_loading brings back the spinner at once and makes load() treat another failure
        // like a first one, with its reason in place of the log.
        m_loading = true;
        showLog();
        requestLoad();
    });
    failureColumn->addWidget(retry, 0, Qt::AlignLeft);
    failureColumn->addStretch();
    m_logArea->addWidget(m_logFailure);
    // The delegate paints from the record itself, but the columns use the same subtitle and amount
    // functions, so the model's texts agree with the card.
    m_model = new RecordTableModel<AracBakim>(
        {{QStringLiteral("Bakım"), [](const AracBakim& b) { return b.type; }},
         {QStringLiteral("Bilgi"),
          [](const AracBakim& b) { return BakimCardDelegate::subtitle(b); }},
         {QStringLiteral("Tutar"),
          [](const AracBakim& b) { return BakimCardDelegate::amount(b); }}},
        this);
    m_list = new RecordListView(m_logArea);
    m_list->setObjectName(QStringLiteral("bakimList"));
    m_list->setModel(m_model);
    // Holds because the delegate's height is a constant; a card whose height depended on its entry
    // would have to drop this.
    m_list->setUniformItemSizes(true);
    // The page scrolls, not the list: it is as tall as its cards.
    scrollsWithPage(m_list);
    // The list owns the delegate, and the delegate asks the model for the record each time it
    // paints, so it holds no entry that a reload could leave dangling.
    m_list->setItemDelegate(new BakimCardDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_list));
    // The desktop's swipe: Delete on a card, or the card's menu.
    m_list->addDeleteAction(QStringLiteral("bakimDeleteAction"), [this](const QModelIndex& index) {
        if (const AracBakim* bakim = m_model->recordAt(index)) {
            deleteBakim(bakim->id.value_or(0));
        }
    });
    m_logArea->addWidget(m_list);
    column->addWidget(m_logArea);
    column->addStretch();
    layout->addWidget(scroll, 1);

    // Rows that come or go one by one change the heading's count and the area's height. A reset is
    // connected separately below, as its signal has other parameters.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(m_model, signal, this, &VehicleScreen::showLog);
    }
    connect(m_model, &QAbstractItemModel::modelReset, this, &VehicleScreen::showLog);
    // A renamed driver shows at once.
    connect(&m_state, &AppState::changed, this, &VehicleScreen::showVehicle);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                // Changes to other tables are ignored here, so an edited vehicle reaches the page
                // through reloadVehicle() instead.
                if (tables.contains(kBakimTable)) {
                    requestLoad();
                }
            });
    // Fills the page before the log is asked for, so the vehicle's own data shows without waiting
    // for the store.
    showVehicle();
    showLog();
    requestLoad();
}

void VehicleScreen::showVehicle()
{
    // Writes each label anew and hides the empty ones, so it can run after each change of the
    // vehicle or of the app's state.
    m_title->setText(m_vehicle.name);
    m_kind->setText(vehicleTypeLabel(m_vehicle.type));
    m_brand->setText(m_vehicle.brandModel);
    m_brand->setVisible(!m_vehicle.brandModel.isEmpty());
    // A driver no longer known shows no row; one whose persons could not be read says so.
    const QString driver =
        m_drivers ? m_state.personName(m_vehicle.assignedDriverId, QString()) : QString();
    m_driver->setText(driver);
    m_driverRow->setVisible(!driver.isEmpty());
    m_note->setText(m_vehicle.note);
    m_note->setVisible(!m_vehicle.note.isEmpty());
    fillDateRow(m_inspectionIcon, m_inspection, QStringLiteral("Muayene"),
                m_vehicle.inspectionExpiry);
    fillDateRow(m_insuranceIcon, m_insurance, QStringLiteral("Sigorta"), m_vehicle.insuranceExpiry);
}

void VehicleScreen::fillDateRow(QLabel* icon, QLabel* text, const QString& label,
                                const std::optional<qint64>& ms)
{
    const std::optional<QColor> color = expiryColor(ms);
    // The symbol is chosen by comparing label pointers, so a third date row would need a case of
    // its own or it would get the shield.
    const QString symbol =
        icon == m_inspectionIcon ? QStringLiteral("fact_check") : QStringLiteral("shield");
    icon->setPixmap(MaterialIcons::pixmap(symbol, color.value_or(kNoDate), kRowSymbol));
    // A style sheet, not the palette: the page's cards have style sheets of their own.
    if (!ms) {
        text->setText(label + QStringLiteral(": girilmedi"));
        text->setStyleSheet(QStringLiteral("color: %1; font-weight: normal;")
                                .arg(AppTheme::current().scheme.onSurface.name()));
        return;
    }
    QString shown = label + QStringLiteral(": ") + TurkishFormat::formatShortDateMs(*ms);
    // Colour alone does not tell the reader that a date has passed, so the words are added:
    // "Muayene: 05 Mar 2024 (süresi geçti)".
    if (color == ExpiryColors::kExpired) {
        shown += QStringLiteral(" (süresi geçti)");
    }
    text->setText(shown);
    // The colour is read without a test, so expiryColor() has to give one for each date that is
    // set.
    text->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;").arg(color->name()));
}

void VehicleScreen::showLog()
{
    const int count = m_model->rowCount();
    m_logHeading->setText(QStringLiteral("Bakım Geçmişi (%1)").arg(count));
    // Comes before the row count, so during a retry the spinner wins over whatever the model
    // holds.
    if (m_loading) {
        m_logArea->showLoading();
        m_logArea->setFixedHeight(64);
        return;
    }
    if (count > 0) {
        m_logArea->setCurrentWidget(m_list);
        // Each card is reckoned at 64 + 8 = 72 px, so three cards take 216. The list does not
        // scroll by itself, so a figure smaller than the delegate's row height would cut off the
        // last cards.
        fitToRows(m_logArea, count, BakimCardDelegate::kCardHeight + 8);
    } else {
        // No rows can mean an empty log or one that was never read; a kept error text tells the
        // two apart.
        QWidget* shown = m_loadError.isEmpty() ? m_logEmpty : m_logFailure;
        m_logArea->setCurrentWidget(shown);
        m_logArea->setFixedHeight(shown->sizeHint().height() + 8);
    }
}

void VehicleScreen::requestLoad()
{
    // Once the page is in place: a result for a page not yet shown would be dropped.
    m_loadCall.request();
}

QCoro::Task<> VehicleScreen::load()
{
    // Taken before the wait, because the page may be closed and destroyed while the entries are
    // read; after that even a member access through this would be invalid.
    const QPointer<QWidget> self(this);
    QList<AracBakim> entries;
    try {
        entries = co_await VehicleOperations::bakimlar(m_vehicle.id.value_or(0));
    } catch (...) {
        // The error is reported only on a page that still stands. If it is gone, the coroutine
        // ends without a word.
        if (isStillPlaced(self)) {
            const QString reason = friendlyError(std::current_exception());
            SnackBar::show(this, reason);
            // A first failure shows why in place of the log; a later one keeps the entries.
            if (m_loading) {
                m_loading = false;
                m_loadError = reason;
                m_logError->setText(reason);
                showLog();
            }
        }
        co_return;
    }
    if (!isStillPlaced(self)) {
        co_return;
    }
    // Both are cleared before the rows go in, because the model's signals run showLog(), which
    // would otherwise still show the spinner or an old failure.
    m_loading = false;
    m_loadError.clear();
    m_model->setRows(std::move(entries));
    // Called directly as well, so the spinner goes even when the model sends none of the connected
    // signals, and an empty log gets its text.
    showLog();
    emit loaded();
}

QCoro::Task<> VehicleScreen::addBakim()
{
    auto* dialog = new BakimDialog(m_vehicle.id.value_or(0), Clock::nowMs(), this);
    // The entry is built by the lambda from the dialog's fields, and the result is empty when
    // nothing was stored.
    const std::optional<AracBakim> stored = co_await writeFromDialog<AracBakim, AracBakim>(
        this, dialog, [dialog] { return std::optional(dialog->bakim()); },
        &VehicleOperations::addBakim);
    if (stored) {
        // The log is read again rather than given the new row, so the entry shows as the store
        // holds it and in the store's order.
        requestLoad();
    }
}

void VehicleScreen::deleteBakim(qint64 id)
{
    UndoableDeletion::removeOne<AracBakim>(
        this, m_model, id, QStringLiteral("aracbakim_") + QString::number(id), &deleteStoredBakim,
        QStringLiteral("Bakım kaydı silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
}

void VehicleScreen::showQrCode()
{
    // The code holds a fixed prefix and the vehicle's id, not its name, so a printed code still
    // fits after a rename.
    showQrCodeDialog(this, QStringLiteral("orvo:arac:") + QString::number(m_vehicle.id.value_or(0)),
                     m_vehicle.name);
}

void VehicleScreen::edit()
{
    // The editor works on its own copy of the vehicle, so leaving it without saving changes
    // nothing on this page.
    auto* editor = new VehicleEditor(m_state, m_vehicle);
    // The signal's vehicle is left unused; the page reads the record from the store again.
    connect(editor, &VehicleEditor::saved, this, [this] { reloadVehicle(); });
    PageStack::pushOver(this, editor);
}

QCoro::Task<> VehicleScreen::reloadVehicle()
{
    const std::optional<std::optional<Vehicle>> stored =
        co_await awaitRefresh(this, VehicleOperations::vehicle(m_vehicle.id.value_or(0)));
    // The outer optional is empty when the refresh gave no result, the inner one when it found no
    // vehicle. Either way the page keeps what it shows.
    if (!stored || !*stored) {
        co_return;
    }
    m_vehicle = **stored;
    showVehicle();
}

QCoro::Task<> VehicleScreen::confirmDelete()
{
    const qint64 id = m_vehicle.id.value_or(0);
    // The id is captured by value, so the deletion does not depend on the page's members while the
    // question is open.
    co_await deleteThenClose(this, QStringLiteral("Kayıt silinsin mi?"), m_vehicle.name,
                             [id] { return VehicleOperations::deleteVehicle(id); });
}
