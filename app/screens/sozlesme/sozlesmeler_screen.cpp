/*
 * Shows the contracts as a sortable list of cards and opens the editor to add or change one. The
 * model turns each contract into title, subtitle and badge, the proxy orders the rows through
 * before, and the frame ties both to loading, selection, deletion and the empty state. Rows arrive
 * through load, which the frame calls back, and edits leave through edit, which hands the frame a
 * SozlesmeEditor and its saved signal.
 */
#include "screens/sozlesme/sozlesmeler_screen.h"

#include "operations/client_offers.h"
#include "operations/sozlesme_operations.h"
#include "providers/app_state.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "utils/turkish_format.h"
#include "utils/turkish_text.h"
#include "widgets/expiry_color.h"
#include "widgets/tile_painter.h"

namespace {

// The values are positions in kSortLabels: the index chosen in the list reaches before as its sort
// argument, so both must keep the same order.
enum Sort { byKeyDate, byTitle };
const QStringList kSortLabels{QStringLiteral("Bitiş/yenilemeye göre (yakın önce)"),
                              QStringLiteral("İsme göre (A-Z)")};

// By the key date (renewal, else end), nearest first and undated last, or by title.
bool before(const Sozlesme& a, const Sozlesme& b, int sort)
{
    if (sort == byTitle) {
        // Compares by the app's Turkish text rule rather than by raw character codes.
        return TurkishText::lessThan(a.title, b.title);
    }
    return RecordOrderProxy<Sozlesme>::sooner(a.keyDate(), b.keyDate());
}

}  // namespace

SozlesmelerScreen::SozlesmelerScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Sözleşmeler"), parent),
      m_state(state),
      m_counterparty(ClientOffers::offers(SozlesmeOperations::kCounterparty))
{
    setObjectName(QStringLiteral("sozlesmelerScreen"));
    // Three columns: the title with its badge, the subtitle line, and one without heading or text.
    m_model = new RecordTableModel<Sozlesme>(
        {{QStringLiteral("Başlık"),
          [](const Sozlesme& s) { return s.title; },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          // The colours go by today's date, read at each paint.
          [](const Sozlesme& s) {
              return QVariant(
                  TilePainter::keptLeadBadge(QStringLiteral("description"), badgeColor(s)));
          }},
         {QStringLiteral("Bilgi"), [this](const Sozlesme& s) { return subtitleOf(s); }},
         {QString(), [](const Sozlesme&) { return QString(); }}},
        this);
    // The number of labels tells the proxy how many sort orders exist, so a new order needs a
    // label, an enum value and a branch in before.
    m_proxy = new RecordOrderProxy<Sozlesme>(m_model, int(kSortLabels.size()), &before, {}, this);
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("Süre/yenileme tarihi olan sözleşmeleri takip et"),
         .name = QStringLiteral("sozlesme"),
         .sortLabels = kSortLabels,
         .failure = {QStringLiteral("sozlesmelerError")},
         .tables = {SozlesmeOperations::kTable},
         .load = [this] { load(); },
         .listName = QStringLiteral("sozlesmeList"),
         .deleteActionName = QStringLiteral("sozlesmeRowDeleteAction"),
         .emptyIcon = QStringLiteral("description"),
         .emptyText = QStringLiteral("\"Sözleşme Ekle\" ile müşteri, taşeron, kira, araç, "
                                     "bakım ya da hizmet sözleşmesi kaydedebilirsin."),
         .emptyName = QStringLiteral("sozlesmelerEmpty"),
         .add = [this] { edit(std::nullopt); },
         .addText = QStringLiteral("Sözleşme Ekle"),
         .addName = QStringLiteral("sozlesme-add-fab"),
         .firstText = QStringLiteral("İlk sözleşmeyi ekle"),
         .firstName = QStringLiteral("firstSozlesmeButton")});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &SozlesmelerScreen::chooseSort);

    m_delegate = m_frame->paintsCardsWithMenu<Sozlesme>(
        QStringLiteral("sozlesmeMenu"),
        [this](const Sozlesme& sozlesme) { return menuOf(sozlesme); });
    // Opening a row and its menu's edit entry lead to the same edit call.
    m_frame->opensWith<Sozlesme>([this](const Sozlesme& sozlesme) { edit(sozlesme); });
    m_frame->deletesById<Sozlesme>(QStringLiteral("sozlesme_"), &SozlesmeOperations::deleteSozlesme,
                                   QStringLiteral("Sözleşme silinemedi"),
                                   QStringLiteral("Sözleşme silindi"),
                                   QStringLiteral("%1 sözleşme silindi"));
    // The card menu is hidden while rows are being selected and returns at the first refresh after
    // selection ends.
    connect(m_frame, &ListScreenFrame::refreshed, this,
            [this] { m_delegate->setShowsMenu(!m_frame->isSelecting()); });
    // The subtitles take person names from the app state, so a change there has to repaint the
    // cards even when no contract changed.
    m_frame->repaintOn(&m_state, &AppState::changed);
    m_frame->finish();
}

QColor SozlesmelerScreen::badgeColor(const Sozlesme& sozlesme)
{
    // A contract with neither renewal nor end date gets no expiry colour and falls back to violet.
    return expiryColor(sozlesme.keyDate()).value_or(kUndatedViolet);
}

QString SozlesmelerScreen::subtitleOf(const Sozlesme& sozlesme) const
{
    // The kind is always present and each other part only when it has something to say. A contract
    // with amount 0, no person and no key date shows its kind alone, without a separator.
    QStringList parts{sozlesmeTuruLabel(sozlesme.tur)};
    // While the persons are unread the card says so rather than leaving its person out.
    if (const QString person = m_state.personName(sozlesme.employeeId, QString());
        m_counterparty && !person.isEmpty()) {
        parts.append(person);
    }
    // 0 stands for an amount left empty in the editor, so it is not shown as money.
    if (sozlesme.amount > 0) {
        parts.append(TurkishFormat::formatMoney(sozlesme.amount));
    }
    if (const std::optional<qint64> key = sozlesme.keyDate()) {
        parts.append(TurkishFormat::formatBriefDateMs(*key));
    }
    return parts.join(QStringLiteral(" · "));
}

QCoro::Task<> SozlesmelerScreen::load()
{
    // loaded is emitted only when the frame reports that the rows were shown, so a listener cannot
    // take a failed read for a finished one.
    const bool shown = co_await m_frame->readRows(SozlesmeOperations::sozlesmeler());
    if (shown) {
        emit loaded();
    }
}

void SozlesmelerScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

QList<PopupAction> SozlesmelerScreen::menuOf(const Sozlesme& sozlesme)
{
    // The actions run after this method has returned, so they capture the id and a copy of the
    // contract instead of the reference.
    const qint64 id = sozlesme.id.value_or(0);
    return {{QStringLiteral("Düzenle"), QStringLiteral("sozlesmeEditAction"),
             [this, sozlesme] { edit(sozlesme); }},
            {QStringLiteral("Sil"), QStringLiteral("sozlesmeDeleteAction"),
             [this, id] { deleteOne(id); }}};
}

// Without a contract the editor starts a new one; otherwise it works on its own copy, and the row
// keeps its old values while the user types.
void SozlesmelerScreen::edit(std::optional<Sozlesme> sozlesme)
{
    m_frame->pushEditor(new SozlesmeEditor(m_state, std::move(sozlesme)), &SozlesmeEditor::saved);
}
