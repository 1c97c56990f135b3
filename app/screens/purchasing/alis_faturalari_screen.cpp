/*
 * Lists purchase invoices as tiles that can be sorted, opened and deleted. The model holds the
 * records, the proxy orders them by their sort values, and ListScreenFrame runs the page around
 * them: it calls back into load(), edit() and openLines() and carries out deletions. m_readOnly is
 * settled once at construction from ClientOffers; it shapes the frame, the tile buttons and the
 * texts, and the public actions check it again themselves.
 */
#include "screens/purchasing/alis_faturalari_screen.h"

#include <QSortFilterProxyModel>

#include "operations/client_offers.h"
#include "operations/purchasing_operations.h"
#include "providers/app_state.h"
#include "screens/purchasing/alis_faturasi_editor.h"
#include "screens/purchasing/alis_faturasi_kalemleri_screen.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/turkish_format.h"
#include "widgets/floating_action_button.h"
#include "widgets/page_stack.h"

namespace {

// Icon colour of an invoice that is not overdue.
const QColor kInvoiceRust(153, 60, 29);

}  // namespace

// The positions must follow the Sort enum, because chooseSort() receives the index of the chosen
// label. The list is static, so the returned reference stays valid.
const QStringList& AlisFaturalariScreen::sortLabels()
{
    static const QStringList labels{QStringLiteral("Tarihe göre (yeni önce)"),
                                    QStringLiteral("Tutara göre (çoktan aza)")};
    return labels;
}

// m_readOnly is initialised before the body runs, since the frame's options and the tile painter
// below depend on it.
AlisFaturalariScreen::AlisFaturalariScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Alış Faturaları"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("alisfatura")))
{
    setObjectName(QStringLiteral("alisFaturalariScreen"));
    // Column 0 sorts by the invoice date, column 1 by the amount; the cards are drawn from
    // the records themselves.
    m_model = new RecordTableModel<AlisFaturasi>(
        {{QStringLiteral("Tedarikçi"), [this](const AlisFaturasi& f) { return supplierName(f); },
          [](const AlisFaturasi& f) { return QVariant(f.date); }},
         {QStringLiteral("Bilgi"), [](const AlisFaturasi& f) { return subtitleOf(f); },
          [](const AlisFaturasi& f) { return QVariant(f.amount); }}},
        this);
    // Sorting goes by SortRole, the raw date and amount, and not by the displayed text. As text,
    // "900" would rank above "1000".
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    m_proxy->setSortRole(RecordTableModelBase::SortRole);
    // Keeps the rows in order when the model changes, so newly read invoices need no further sort
    // call.
    m_proxy->setDynamicSortFilter(true);
    // Matches the first label, newest first, so the list and the sort choice agree from the start.
    m_proxy->sort(0, Qt::DescendingOrder);

    // On a client nothing opens and nothing is selected: openLines() refuses, selection never
    // starts. An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Tedarikçilerden gelen faturaları kaydet"),
         .name = QStringLiteral("alisFatura"),
         .sortLabels = sortLabels(),
         .selectable = !m_readOnly,
         .margins = {16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24},
         .failure = {QStringLiteral("alisFaturaError"), QStringLiteral("lock"),
                     ListRead::Wording::withKind},
         .tables = {QStringLiteral("alis_faturalari")},
         .load = [this] { load(); },
         .listName = QStringLiteral("alisFaturaList"),
         .deleteActionName = m_readOnly ? QString() : QStringLiteral("alisFaturaDeleteAction"),
         .emptyIcon = QStringLiteral("receipt_long"),
         .emptyText = m_readOnly
                          ? QStringLiteral("Henüz kaydedilmiş alış faturası yok.")
                          : QStringLiteral("\"Fatura Ekle\" ile tedarikçi/taşerondan gelen alış "
                                           "faturasını kaydedebilirsin — Cari Hesap'a otomatik "
                                           "borç işlenir."),
         .emptyName = QStringLiteral("alisFaturaEmpty"),
         .add = m_readOnly ? std::function<void()>() : [this] { edit(); },
         .addText = QStringLiteral("Fatura Ekle"),
         .addName = QStringLiteral("alisFatura-add-fab"),
         .firstText = QStringLiteral("İlk faturayı ekle"),
         .firstName = QStringLiteral("firstAlisFaturaButton"),
         .selectableRows = ListScreenFrame::Rows::loaded});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this,
            &AlisFaturalariScreen::chooseSort);

    // Each tile is made from the record and the current clock, so an invoice turns red and gains
    // its overdue note on a later paint, without being read again. A read-only list gets no delete
    // button.
    RecordTileDelegate* delegate =
        m_frame->paintsTiles<AlisFaturasi>([this](const AlisFaturasi& fatura) {
            return RecordTile{.icon = QStringLiteral("receipt_long"),
                              .color = isOverdue(fatura) ? Shade::red700 : kInvoiceRust,
                              .title = supplierName(fatura),
                              .subtitle = subtitleOf(fatura),
                              .buttons = m_readOnly
                                             ? QStringList()
                                             : QStringList{QStringLiteral("delete_outline")}};
        });
    connect(delegate, &RecordTileDelegate::buttonClicked, this,
            [this](const QModelIndex& index, const QString&) {
                // A click whose index leads to no record is dropped. The id is passed on by value,
                // so nothing holds on to the record while the deletion waits for its undo.
                if (const AlisFaturasi* fatura = m_model->recordAt(index)) {
                    deleteFatura(fatura->id.value_or(0));
                }
            });
    // The frame only reports which invoice was chosen; openLines() decides whether it may open.
    m_frame->opensWith<AlisFaturasi>([this](const AlisFaturasi& fatura) { openLines(fatura); });
    // The deletion's message stays until the user answers it.
    m_frame->deletesById<AlisFaturasi>(
        QStringLiteral("alisfaturasi_"), &AlisFaturasiOperations::deleteFatura,
        QStringLiteral("Fatura silinemedi"), QStringLiteral("Fatura silindi"),
        QStringLiteral("%1 fatura silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    // Names come from the persons at each paint.
    m_frame->repaintOn(&m_state, &AppState::changed);
    // Called last, once the tiles, the opening, the deletion and the repainting have all been set
    // up on the frame.
    m_frame->finish();
}

// The invoice's employeeId holds the supplier, as suppliers are kept among the persons of the app
// state.
QString AlisFaturalariScreen::supplierName(const AlisFaturasi& fatura) const
{
    return m_state.personName(fatura.employeeId);
}

// Compares the start of the due day in local time with now and ignores the stored time of day. For
// a due date of 5 March 15:00, 4 March 23:59 is not overdue but 5 March 09:00 is. An invoice
// without a due date is never overdue.
bool AlisFaturalariScreen::isOverdue(const AlisFaturasi& fatura)
{
    if (!fatura.dueDate) {
        return false;
    }
    const QDate due = QDateTime::fromMSecsSinceEpoch(*fatura.dueDate).date();
    return due.startOfDay().toMSecsSinceEpoch() < Clock::nowMs();
}

// Amount and date are always there; the number and the due date appear only when set. An overdue
// invoice without a number reads as amount, date and "Vade: … (geçti)".
QString AlisFaturalariScreen::subtitleOf(const AlisFaturasi& fatura)
{
    QStringList parts;
    if (!fatura.faturaNo.isEmpty()) {
        parts.append(QStringLiteral("No: ") + fatura.faturaNo);
    }
    parts.append(TurkishFormat::formatMoney(fatura.amount));
    parts.append(TurkishFormat::formatShortDateMs(fatura.date));
    if (fatura.dueDate) {
        QString due = QStringLiteral("Vade: ") + TurkishFormat::formatShortDateMs(*fatura.dueDate);
        if (isOverdue(fatura)) {
            due += QStringLiteral(" (geçti)");
        }
        parts.append(due);
    }
    return parts.join(QStringLiteral(" · "));
}

// The frame takes the pending read and deals with its rows or its failure; their order comes from
// the proxy.
QCoro::Task<> AlisFaturalariScreen::load()
{
    co_await m_frame->readRows(AlisFaturasiOperations::faturalar());
}

// Any index other than largestFirst falls back to the date column. Both orders are descending, so
// only the column changes.
void AlisFaturalariScreen::chooseSort(int index)
{
    m_proxy->sort(index == largestFirst ? 1 : 0, Qt::DescendingOrder);
}

// The check is repeated here because the method is public and can be called without the add
// button, which a read-only list does not offer.
void AlisFaturalariScreen::edit()
{
    if (m_readOnly) {
        return;
    }
    m_frame->pushEditor(new AlisFaturasiEditor(m_state), &AlisFaturasiEditor::saved);
}

// Invoices on a read-only list do not open, so a tap leaves the page as it is.
void AlisFaturalariScreen::openLines(const AlisFaturasi& fatura)
{
    if (m_readOnly) {
        return;
    }
    PageStack::pushOver(this, new AlisFaturasiKalemleriScreen(fatura));
}

// Goes through the frame's deletion, so a single invoice gets the same undo message as the rest.
void AlisFaturalariScreen::deleteFatura(qint64 id)
{
    if (!m_readOnly) {
        m_frame->deleteOne(id);
    }
}
