#include "screens/cash/receipts_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include <QCoroFuture>

#include "operations/cash_operations.h"
#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "screens/cash/receipt_dialog.h"
#include "screens/cash/receipt_grid_model.h"
#include "screens/cash/receipt_grid_view.h"
#include "services/file_open_service.h"
#include "services/ui/cross_platform_picker.h"
#include "services/worker_task.h"
#include "utils/photo_reader.h"
#include "widgets/cash_colors.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_page_body.h"
#include "widgets/still_shown.h"
#include "widgets/tool_sheet.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

const QString kReceiptsArea = QStringLiteral("kasa.fisler");
const QString kReceiptsTable = QStringLiteral("receipts");
// Pictures are read no larger than a card needs on a large screen.
const QSize kPictureBound(640, 800);

// The picture scaled down while it is decoded; a null image when it cannot be read.
QImage readPicture(const QString& path)
{
    return PhotoReader::read(path, kPictureBound);
}

// The entry chosen on a sheet over `parent`, empty when dismissed; the sheet is gone by the
// time anything waits.
QString chooseOnSheet(const QString& name, const QList<ToolSheet::Entry>& entries, QWidget* parent)
{
    ToolSheet sheet(QString(), entries, parent);
    sheet.setObjectName(name);
    sheet.exec();
    return sheet.chosen();
}

}  // namespace

bool ReceiptsView::isLoading() const
{
    return m_body->isLoading();
}

ReceiptsView::ReceiptsView(CashBook book, QWidget* parent)
    : QWidget(parent), m_book(std::move(book)), m_writable(ClientOffers::writable(kReceiptsArea))
{
    setObjectName(QStringLiteral("receiptsView"));
    auto* layout = edgeColumn(this);
    // A failed first read takes the page; a later one is a snack over the receipts shown.
    m_body = new ListPageBody(
        this, {},
        {.name = QStringLiteral("receiptsError"), .later = ListRead::Later::snackOverContent});
    m_body->read()->setRetry([this] { load(); });
    auto* empty = new EmptyState(
        QStringLiteral("receipt_long"), QStringLiteral("Fiş / fatura yok"),
        m_writable ? QStringLiteral("Aldığın fiş ve faturaların fotoğrafını buraya ekle. Sadece "
                                    "saklanır — kasa bakiyesine hiçbir etkisi olmaz. Çekilme "
                                    "tarih-saati altında yazar.")
                   : QStringLiteral("Bu bilgisayardan yeni fiş eklenemez — fişler sahadaki "
                                    "bilgisayardan kamerayla çekiliyor."),
        nullptr, m_body->results(), QStringLiteral("receiptsEmpty"));
    m_model = new ReceiptGridModel(this);
    // The whole width: the grid keeps its cards in the middle and its scroll bar at the edge.
    m_grid = new ReceiptGridView(m_body->results());
    m_grid->setModel(m_model);
    m_body->setResults(m_grid, empty);
    layout->addWidget(m_body);

    connect(m_grid, &ReceiptGridView::openRequested, this, [this](const QModelIndex& index) {
        if (const Receipt* receipt = m_model->recordAt(index)) {
            openReceipt(*receipt);
        }
    });
    connect(m_grid, &ReceiptGridView::actionsRequested, this, [this](const QModelIndex& index) {
        if (const Receipt* receipt = m_model->recordAt(index)) {
            showActions(*receipt);
        }
    });

    if (m_writable) {
        m_add = new FloatingActionButton(QStringLiteral("add_a_photo"), QStringLiteral("Fiş Ekle"),
                                         this);
        m_add->setObjectName(QStringLiteral("addReceiptFab"));
        connect(m_add, &QPushButton::clicked, this, [this] { addReceipt(); });
        m_add->followCorner();
        m_grid->setBottomRoom(m_add->roomUnder());
    }
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(kReceiptsTable)) {
                    load();
                }
            });
    showState();
}

QCoro::Task<> ReceiptsView::load()
{
    const bool shown = co_await m_body->read()->run<QList<Receipt>>(
        this, CashOperations::receipts(m_book.id.value_or(0)), [this](QList<Receipt> receipts) {
            // A receipt whose deletion still waits stays out until it has run or is taken back.
            UndoableDeletion::leaveOutWaiting(receipts, kDeleteKeyPrefix);
            m_model->setReceipts(std::move(receipts));
        });
    if (!shown) {
        co_return;
    }
    showState();
    if (!m_readingPictures) {
        co_await loadPictures();
    }
}

QCoro::Task<> ReceiptsView::loadPictures()
{
    const QPointer<ReceiptsView> self(this);
    m_readingPictures = true;
    // Each round takes what is still missing, so receipts read meanwhile are taken too.
    for (QList<Receipt> waiting = m_model->withoutPicture(); !waiting.isEmpty();
         waiting = m_model->withoutPicture()) {
        const Receipt receipt = waiting.first();
        QString path;
        try {
            path = co_await CashOperations::receiptPhotoPath(receipt);
        } catch (...) {
            path.clear();
        }
        if (!self) {
            co_return;
        }
        QImage image;
        if (!path.isEmpty()) {
            auto reading = startOnWorker([path] { return readPicture(path); });
            image = (co_await reading).take();
            if (!self) {
                co_return;
            }
        }
        m_model->setPicture(receipt, image);
    }
    m_readingPictures = false;
}

void ReceiptsView::showState()
{
    m_body->showResults(m_model->rowCount() > 0);
    if (m_add) {
        m_add->raise();
    }
}

QCoro::Task<> ReceiptsView::addReceipt()
{
    const QPointer<QWidget> self(this);
    const QString chosen = chooseOnSheet(QStringLiteral("receiptAddSheet"),
                                         {{QStringLiteral("receiptCamera"),
                                           QStringLiteral("photo_camera"),
                                           QStringLiteral("Fiş / fatura çek"),
                                           {}},
                                          {QStringLiteral("receiptGallery"),
                                           QStringLiteral("image"),
                                           QStringLiteral("Galeriden seç"),
                                           {}}},
                                         this);
    if (chosen.isEmpty() || !isStillShown(self)) {
        co_return;
    }
    // Both roads pick an image file: this desktop has no camera of its own.
    const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this);
    if (!picked || !isStillShown(self)) {
        co_return;
    }
    co_await writeThenReload(this,
                             CashOperations::addReceipt(m_book.id.value_or(0), picked->path()),
                             [this] { return load(); });
}

void ReceiptsView::showActions(const Receipt& receipt)
{
    QList<ToolSheet::Entry> entries{
        {QStringLiteral("receiptOpen"), QStringLiteral("open_in_new"), QStringLiteral("Aç"), {}}};
    if (m_writable) {
        entries.append({QStringLiteral("receiptEdit"),
                        QStringLiteral("edit_note"),
                        QStringLiteral("Not / tarih düzenle"),
                        {}});
        entries.append({QStringLiteral("receiptDelete"),
                        QStringLiteral("delete"),
                        QStringLiteral("Sil"),
                        {},
                        CashColors::expense()});
    }
    const QString chosen = chooseOnSheet(QStringLiteral("receiptActionSheet"), entries, this);
    if (chosen == QLatin1String("receiptOpen")) {
        openReceipt(receipt);
    } else if (chosen == QLatin1String("receiptEdit")) {
        editReceipt(receipt);
    } else if (chosen == QLatin1String("receiptDelete")) {
        deleteReceipt(receipt.id.value_or(0));
    }
}

QCoro::Task<> ReceiptsView::openReceipt(Receipt receipt)
{
    // A picture the office cannot give says why; this machine's path never fails.
    const std::optional<QString> path =
        co_await awaitValue(this, CashOperations::receiptPhotoPath(receipt));
    if (path) {
        FileOpenService::open(*path);
    }
}

QCoro::Task<> ReceiptsView::editReceipt(Receipt receipt)
{
    auto* dialog = new ReceiptDialog(receipt, this);
    co_await writeFromDialogThenReload<Receipt>(
        this, dialog, [dialog] { return std::optional(dialog->record()); },
        &CashOperations::updateReceipt, [this] { return load(); });
}

void ReceiptsView::deleteReceipt(qint64 receiptId)
{
    // A deletion that fails is told here and the receipt comes back, as with "Geri Al", while
    // the view is still shown.
    UndoableDeletion::removeTaken<Receipt>(
        this, m_model->take(receiptId), kDeleteKeyPrefix, &CashOperations::deleteReceipt,
        QStringLiteral("Fiş silindi"),
        [this](const Receipt& receipt) { m_model->appendRow(receipt); }, [this] { showState(); });
}
