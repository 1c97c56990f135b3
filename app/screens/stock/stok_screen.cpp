/*
 * Shows one material with its balance, value and movements, and runs the actions on it. load puts
 * the movements into the model newest first, and the balance, the valuation and the header are
 * computed from those rows on demand, so no separate total has to be kept in step. The frame's
 * refreshed signal drives fill and the visibility of the two buttons. Storing a movement leads
 * back to load, while an edit replaces m_malzeme first and then refreshes the frame. Many steps
 * are coroutines or open dialogs, so the page can be gone by the time they continue.
 */
#include "screens/stock/stok_screen.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/stok_value_service.h"
#include "operations/stock_operations.h"
#include "screens/stock/hareket_dialog.h"
#include "screens/stock/hareket_turu_dialog.h"
#include "screens/stock/label_count_dialog.h"
#include "screens/stock/stok_malzeme_editor.h"
#include "screens/stock/stok_parts.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/joined_parts.h"
#include "utils/turkish_format.h"
#include "widgets/confirm_question.h"
#include "widgets/delete_then_close.h"
#include "widgets/edge_layout.h"
#include "widgets/floating_action_button.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/link_choice.h"
#include "widgets/list_screen_frame.h"
#include "widgets/page_stack.h"
#include "widgets/popup_actions.h"
#include "widgets/qr_code_dialog.h"
#include "widgets/record_table_model.h"
#include "widgets/rounded_panel.h"
#include "widgets/still_shown.h"
#include "widgets/stok_format.h"
#include "widgets/undoable_deletion.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

constexpr int kHeaderIcon = 40;
constexpr int kFabMargin = 24;
constexpr int kFabGap = 12;
// Shared by the deletion set up in the constructor and by load, which uses it to find the
// movements waiting to be deleted. Both must use the same prefix, or a waiting movement would
// reappear after a reload.
const QString kMovementKeyPrefix = QStringLiteral("stokhareket_");

}  // namespace

// The base class is initialized before the members, so malzeme.name is read before malzeme is
// moved from. Code in the body must use m_malzeme.
StokScreen::StokScreen(StokMalzeme malzeme, bool openMovementPrompt, QWidget* parent)
    : ShellPage(malzeme.name, parent),
      m_malzeme(std::move(malzeme)),
      m_openMovementPrompt(openMovementPrompt)
{
    setObjectName(QStringLiteral("stokScreen"));
    // The label is looked up by its object name and may come back null, which is why fill tests it
    // before use.
    m_title = findChild<QLabel*>(QStringLiteral("pageTitle"));
    const auto& theme = AppTheme::current();

    // The unit is read from m_malzeme when the text is asked for, not captured here, so an edited
    // unit shows without rebuilding the model.
    m_model = new RecordTableModel<StokHareket>(
        {{QStringLiteral("Hareket"),
          [this](const StokHareket& h) { return movementText(h, m_malzeme.unit); }}},
        this);
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         .margins = {},
         // A later failure leaves the page as it was, its reason in a snack.
         .failure = {.name = QStringLiteral("stokScreenError"), .later = ListRead::Later::snack},
         .load = [this] { load(); },
         .listName = QStringLiteral("stokMovementList"),
         // The desktop's swipe: Delete on a row, or the row's menu.
         .deleteActionName = QStringLiteral("stokMovementDeleteAction"),
         .emptyIcon = QStringLiteral("inventory_2"),
         .emptyTitle = QStringLiteral("Henüz hareket yok"),
         .emptyText = QStringLiteral("\"Giriş\" ile ilk stok kaydını ekleyebilirsin."),
         .emptyName = QStringLiteral("stokMovementsEmpty")});
    QWidget* content = m_frame->body()->content();
    QVBoxLayout* column = m_frame->column();
    column->setSpacing(8);

    QFrame* header = roundedPanel(content, QStringLiteral("stokHeader"),
                                  theme.scheme.surfaceContainerHigh.name());
    auto* row = paddedRow(header, QMargins(16, 14, 8, 14), 12);
    auto* icon =
        iconOnlyLabel(QStringLiteral("inventory_2"), theme.scheme.primary, kHeaderIcon, header);
    row->addWidget(icon);
    auto* numbers = new QVBoxLayout;
    m_quantity = namedLabel(QStringLiteral("stokHeaderQuantity"), theme.headlineSmall(), header);
    numbers->addWidget(m_quantity);
    m_value = namedLabel(QStringLiteral("stokHeaderValue"), header);
    GroundCard::ink(m_value, theme.scheme.onSurfaceVariant);
    numbers->addWidget(m_value);
    row->addLayout(numbers, 1);
    // The mark and the two labels beside it get their content and visibility from fill, not here.
    m_warning = iconOnlyLabel(QStringLiteral("warning"), theme.scheme.error, 28, header);
    m_warning->setObjectName(QStringLiteral("stokHeaderWarning"));
    m_warning->setToolTip(QStringLiteral("Kritik seviyenin altında"));
    row->addWidget(m_warning);

    QToolButton* menu = menuButton(
        header, QStringLiteral("stokMenuButton"), QStringLiteral("stokMenu"),
        {{QStringLiteral("QR Kod Göster"), QStringLiteral("stokQrAction"),
          [this] { showQrCode(); }},
         {QStringLiteral("Barkod Etiketi Yazdır"), QStringLiteral("stokLabelAction"),
          [this] { printBarcodeLabel(); }},
         {QStringLiteral("Düzenle"), QStringLiteral("stokEditAction"), [this] { edit(); }},
         {QStringLiteral("Sil"), QStringLiteral("stokDeleteMaterialAction"),
          [this] { deleteMalzeme(); }}});
    m_menu = menu->menu();
    row->addWidget(menu, 0, Qt::AlignTop);
    column->addWidget(header);

    // Runs when a card is described, so unit and project name come from the members as they are
    // then. Entries are green with a plus, anything else is orange with a minus.
    m_frame->paintsTiles<StokHareket>([this](const StokHareket& movement) {
        const bool in = movement.tur == StokHareketTuru::giris;
        return StokParts::tile(in ? QStringLiteral("add") : QStringLiteral("remove"),
                               in ? Shade::green800 : Shade::orange800,
                               movementText(movement, m_malzeme.unit),
                               joinPresent({TurkishFormat::formatLongDateMs(movement.ts),
                                            projectName(movement.projectId), movement.note},
                                           QStringLiteral("  ·  ")));
    });
    m_frame->deletesById<StokHareket>(
        kMovementKeyPrefix, &StockOperations::deleteHareket, QStringLiteral("Hareket silinemedi"),
        QStringLiteral("Hareket silindi"), QString(),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Timed});
    // Connected before the slot that shows or hides the buttons; Qt calls slots in the order of
    // connection, so the header is filled first. The signal also comes after a failed read, and
    // fill then works on whatever rows the model still holds.
    connect(m_frame, &ListScreenFrame::refreshed, this, &StokScreen::fill);

    auto* in = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Giriş"), this);
    in->setObjectName(QStringLiteral("stokGirisButton"));
    auto* out = new FloatingActionButton(QStringLiteral("remove"), QStringLiteral("Çıkış"), this);
    out->setObjectName(QStringLiteral("stokCikisButton"));
    in->setColors(Shade::green800, Qt::white);
    out->setColors(Shade::orange800, Qt::white);
    // "Giriş" takes the corner and "Çıkış" stands next to it. With a first button 100 pixels wide,
    // the second offset is 24 + 100 + 12 = 136, so the width must be final before this point.
    in->followCorner(kFabMargin, kFabMargin);
    out->followCorner(kFabMargin + in->width() + kFabGap, kFabMargin);
    m_frame->list()->setBottomRoom(in->roomUnder());
    // Without the movements the on-hand quantity and the projects would be guesses: the
    // failure's page says why and offers "Tekrar Dene", and the buttons wait for its read.
    connect(m_frame, &ListScreenFrame::refreshed, this, [this, in, out] {
        const bool failed = m_frame->body()->hasFailed();
        in->setVisible(!failed);
        out->setVisible(!failed);
    });
    connect(in, &QPushButton::clicked, this, [this] { showHareketDialog(StokHareketTuru::giris); });
    connect(out, &QPushButton::clicked, this,
            [this] { showHareketDialog(StokHareketTuru::cikis); });

    m_frame->finish();
}

QCoro::Task<> StokScreen::load()
{
    // Set only by the handler below, so it tells a delivered page from a read that ended without
    // one. It lives in the coroutine's frame, which lasts across the await, so capturing it by
    // reference holds.
    bool read = false;
    const bool shown = co_await m_frame->read<StockOperations::MaterialPage>(
        StockOperations::materialPage(m_malzeme.id.value_or(0)),
        [this, &read](StockOperations::MaterialPage page) {
            // A movement whose deletion still waits stays out until it has run or is taken
            // back.
            UndoableDeletion::leaveOutWaiting(page.movements, kMovementKeyPrefix);
            // Sorted oldest first by the service, then turned around for the list. stokValue sorts
            // the rows back, because the valuation needs them in time order.
            QList<StokHareket> newest = StokValueService::inTimeOrder(page.movements);
            std::reverse(newest.begin(), newest.end());
            // Set before the rows, since the cards look up their project names in this list as
            // soon as they are drawn.
            m_projects = page.projects;
            m_model->setRows(newest);
            read = true;
        });
    if (!shown || !read) {
        co_return;
    }
    emit loaded();
    // The flag is not cleared, so storing a movement, which loads again, brings the question back
    // until the user dismisses it. With the screen as the timer's context, the call is dropped if
    // the screen is destroyed first.
    if (m_openMovementPrompt) {
        // After this load has returned, so that the question does not hold it open.
        QTimer::singleShot(0, this, &StokScreen::promptHareketTuru);
    }
}

// The sign comes from the kind of movement alone and is put in front of the formatted quantity, so
// miktar is expected to be stored without one.
QString StokScreen::movementText(const StokHareket& movement, const QString& unit)
{
    QString text = StokFormat::quantityWithUnit(movement.miktar, unit);
    return text.prepend(movement.tur == StokHareketTuru::giris ? u'+' : u'-');
}

const QList<StokHareket>& StokScreen::movements() const
{
    return m_model->rows();
}

bool StokScreen::isLoading() const
{
    return m_frame->isLoading();
}

// Entries add and anything else subtracts, without a floor at zero: 5 in and 8 out give -3. No
// loaded rows give 0. A movement whose deletion still waits is not in the rows and so does not
// count.
double StokScreen::miktar() const
{
    double balance = 0;
    for (const StokHareket& movement : movements()) {
        balance += movement.tur == StokHareketTuru::giris ? movement.miktar : -movement.miktar;
    }
    return balance;
}

StokValue StokScreen::stokValue() const
{
    return StokValueService::evaluate(StokValueService::inTimeOrder(movements()));
}

// A missing id or one not among the loaded projects gives an empty string, so callers need no
// check of their own.
QString StokScreen::projectName(std::optional<qint64> id) const
{
    const Project* project = recordWithId(m_projects, id);
    return project ? project->name : QString();
}

// Needs the rows in place, as balance and value are derived from them. The quantity shown is the
// raw balance of miktar, while the money comes from the valuation; without a positive average cost
// the value line is hidden.
void StokScreen::fill()
{
    if (m_title) {
        m_title->setText(m_malzeme.name);
    }
    const double balance = miktar();
    const StokValue value = stokValue();
    m_quantity->setText(StokFormat::quantityWithUnit(balance, m_malzeme.unit));
    m_warning->setVisible(StokFormat::isCritical(m_malzeme, balance));
    m_value->setVisible(value.averageCost > 0);
    m_value->setText(QStringLiteral("≈ ") + TurkishFormat::formatMoney(value.value()));
}

void StokScreen::promptHareketTuru()
{
    const QPointer<QWidget> self(this);
    if (!isStillShown(self)) {
        return;
    }
    const std::optional<StokHareketTuru> tur =
        askDialog<HareketTuruDialog>(this, &HareketTuruDialog::chosen, m_malzeme.name);
    // The page may have gone while the question was open, so it is checked again. The returned
    // task is dropped on purpose of control flow: a QCoro task starts at once and runs on without
    // being awaited.
    if (tur && isStillShown(self)) {
        showHareketDialog(*tur);
    }
}

QCoro::Task<> StokScreen::showHareketDialog(StokHareketTuru tur)
{
    const qint64 id = m_malzeme.id.value_or(0);
    auto* dialog = new HareketDialog(tur, m_malzeme.unit, m_projects, Clock::nowMs(), this);
    // Once a movement is stored, the page reads its movements again.
    co_await writeFromDialogThenReload<StokHareket, StokHareket>(
        this, dialog,
        [this, dialog, id, tur]() -> std::optional<StokHareket> {
            const StokHareket typed = dialog->movement(id);
            if (tur != StokHareketTuru::cikis) {
                return typed;
            }
            // Compared with the valuation's quantity, not with miktar. With 5 on hand, an exit of
            // 5 passes without a question and an exit of 8 asks first; declining returns no
            // movement.
            const double onHand = stokValue().quantity;
            if (typed.miktar > onHand &&
                !confirmQuestion(
                    this, QStringLiteral("Elde olandan fazla çıkış"),
                    QStringLiteral("Elinizde %1 görünüyor ama %2 çıkış giriyorsunuz. "
                                   "Yine de kaydedilsin mi?")
                        .arg(StokFormat::quantityWithUnit(onHand, m_malzeme.unit),
                             StokFormat::quantityWithUnit(typed.miktar, m_malzeme.unit)),
                    QStringLiteral("Yine de Kaydet"))) {
                return std::nullopt;
            }
            return typed;
        },
        &StockOperations::addHareket, [this] { return load(); });
}

// Goes through the deletion registered with deletesById in the constructor, so it has the same
// messages and undo as a deletion from the list.
void StokScreen::deleteHareket(qint64 id)
{
    m_frame->deleteOne(id);
}

// The code carries the id and not the name, so renaming the material leaves codes already printed
// valid. The name is passed separately.
void StokScreen::showQrCode()
{
    showQrCodeDialog(this,
                     QStringLiteral("orvo:malzeme:") + QString::number(m_malzeme.id.value_or(0)),
                     m_malzeme.name);
}

QCoro::Task<> StokScreen::printBarcodeLabel()
{
    const std::optional<StokMalzeme> coded =
        co_await awaitStored(this, StockOperations::ensureBarkod(m_malzeme));
    if (!coded) {
        co_return;
    }
    // Keeps the returned material, barcode included, so that a later edit starts from it and not
    // from the older copy.
    m_malzeme = *coded;
    fill();
    const std::optional<int> count =
        askDialog<LabelCountDialog>(this, &LabelCountDialog::count, QStringLiteral("Etiket Yazdır"),
                                    QStringLiteral("Kaç adet etiket?"));
    if (count) {
        // Named first: GCC 12 cannot lay out a braced list inside a co_await.
        QList<StokMalzeme> labelled{m_malzeme};
        co_await StokParts::printLabels(this, std::move(labelled), *count);
    }
}

void StokScreen::edit()
{
    // The editor gets the material as it is now. The connection has this screen as its context, so
    // it ends with the screen.
    if (auto* editor = PageStack::pushNew<StokMalzemeEditor>(this, m_malzeme)) {
        connect(editor, &StokMalzemeEditor::saved, this, [this] { reloadMaterial(); });
    }
}

QCoro::Task<> StokScreen::reloadMaterial()
{
    // The outer optional is empty when the read gave no result, the inner one when no material was
    // found. In both cases the shown material stays. fill is not called here, as the refresh
    // reaches it through the refreshed signal.
    const std::optional<std::optional<StokMalzeme>> fresh =
        co_await awaitRefresh(this, StockOperations::malzeme(m_malzeme.id.value_or(0)));
    if (fresh && *fresh) {
        m_malzeme = **fresh;
        // The cards show the unit too.
        m_frame->refresh();
    }
}

QCoro::Task<> StokScreen::deleteMalzeme()
{
    // Copied into the lambda, so the deletion does not depend on the page's members when it runs.
    const qint64 id = m_malzeme.id.value_or(0);
    co_await deleteThenClose(this, QStringLiteral("Malzeme silinsin mi?"),
                             m_malzeme.name + QStringLiteral(" ve tüm hareket geçmişi silinecek."),
                             [id] { return StockOperations::deleteMalzeme(id); });
}
