/*
 * Shows the equipment records as a list of cards and opens the editor for them. One read in load()
 * delivers owner names, marks and records together; the cards then look up their owner and mark by
 * id in the two maps. The frame drives the screen: it gets load() and openEditor() as callbacks,
 * along with the texts for the empty and failed states. The maps and the rows belong to the same
 * read and have to be replaced together.
 */
#include "screens/ekipman/ekipman_list_screen.h"

#include "operations/equipment_operations.h"
#include "screens/ekipman/ekipman_editor.h"
#include "theme/app_theme.h"
#include "theme/material_shades.h"

EkipmanListScreen::EkipmanListScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Ekipmanlar"), parent)
{
    setObjectName(QStringLiteral("ekipmanListScreen"));
    m_model = new RecordTableModel<Ekipman>(
        {{QStringLiteral("Ad"), [](const Ekipman& e) { return e.name; }},
         {QStringLiteral("Bilgi"), [this](const Ekipman& e) { return subtitleOf(e); }},
         {QStringLiteral("İşaret"),
          [this](const Ekipman& e) {
              // A record without an id is looked up as 0; where no mark is found the cell stays
              // empty.
              const std::optional<EquipmentMark> mark = markOf(e.id.value_or(0));
              return mark ? markIcon(*mark) : QString();
          }}},
        this);
    // The load callback uses m_frame itself, so it may run only after this assignment. The tiles
    // and the opener are set next, and finish() comes last.
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_model,
        {.subtitle = QStringLiteral("Müşterilere kurulu cihazlar, garanti takibi"),
         .head = ListScreenFrame::Head::subtitleOnly,
         .selectable = false,
         .failure = {QStringLiteral("ekipmanError")},
         .tables = EquipmentOperations::sourceTables(),
         .load = [this] { load(); },
         .listName = QStringLiteral("ekipmanList"),
         .emptyIcon = QStringLiteral("handyman"),
         .emptyText = QStringLiteral("Müşterilere kurduğunuz/sattığınız cihazları buraya "
                                     "ekleyip garanti/bakım takibi yapabilirsiniz."),
         .emptyName = QStringLiteral("ekipmanEmpty"),
         .add = [this] { openEditor(std::nullopt); },
         .addText = QStringLiteral("Ekipman Ekle"),
         .addName = QStringLiteral("ekipman-add-fab"),
         .firstText = QStringLiteral("İlk ekipmanı ekle"),
         .firstName = QStringLiteral("firstEkipmanButton"),
         // The add button waits for a read that worked.
         .actionsNeedRead = true});
    // Badge and end icon are chosen separately: with the warranty over and maintenance due, the
    // badge is grey while the icon is "build_circle".
    m_frame->paintsTiles<Ekipman>([this](const Ekipman& ekipman) {
        const EquipmentMark mark = markOf(ekipman.id.value_or(0)).value_or(EquipmentMark{});
        return RecordTile{
            .icon = QStringLiteral("handyman"),
            .color = mark.garantiDisi ? QColor(Qt::gray) : AppTheme::current().scheme.primary,
            .title = ekipman.name,
            .subtitle = subtitleOf(ekipman),
            .mark = markIcon(mark),
            .markColor = Shade::orange500};
    });
    m_frame->opensWith<Ekipman>([this](const Ekipman& ekipman) { openEditor(ekipman); });
    m_frame->finish();
}

QString EkipmanListScreen::markIcon(const EquipmentMark& mark)
{
    // Maintenance outranks the warranty.
    if (mark.bakimZamani) {
        return QStringLiteral("build_circle");
    }
    if (mark.garantiDisi) {
        return QStringLiteral("warning_amber");
    }
    return {};
}

std::optional<EquipmentMark> EkipmanListScreen::markOf(qint64 id) const
{
    const auto found = m_marks.constFind(id);
    if (found == m_marks.constEnd()) {
        return std::nullopt;
    }
    // Returns a copy, so the caller's mark stays valid when the next read replaces m_marks.
    return *found;
}

QString EkipmanListScreen::subtitleOf(const Ekipman& ekipman) const
{
    // An owner missing from the map is passed as an empty optional, not as an empty name, so the
    // two cases stay distinct for the subtitle.
    const auto owner = m_names.constFind(ekipman.customerId);
    return EquipmentMarks::subtitle(
        ekipman, owner == m_names.constEnd() ? std::nullopt : std::optional<QString>(*owner),
        markOf(ekipman.id.value_or(0)).value_or(EquipmentMark{}));
}

QCoro::Task<> EkipmanListScreen::load()
{
    // A failure shows in the list's place; the next change reads again.
    const bool shown = co_await m_frame->read<EquipmentOperations::Board>(
        EquipmentOperations::board(), [this](EquipmentOperations::Board board) {
            // Names and marks are stored before setRows(), since the cards read both maps when the
            // new rows are drawn; the other order could pair new rows with old marks.
            m_names = std::move(board.names);
            m_marks = std::move(board.marks);
            m_model->setRows(std::move(board.ekipmanlar));
        });
    // loaded() is emitted only when read() reports true, so a listener does not take a failed read
    // for a finished one.
    if (shown) {
        emit loaded();
    }
}

void EkipmanListScreen::openEditor(std::optional<Ekipman> ekipman)
{
    // The editor owns its copy of the record, so a new read of the list does not alter what is
    // being edited. An empty optional opens a blank page.
    m_frame->pushEditor(new EkipmanEditor(std::move(ekipman)), &EkipmanEditor::done);
}
