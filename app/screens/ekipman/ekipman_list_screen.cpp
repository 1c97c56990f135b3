#include "screens/ekipman/ekipman_list_screen.h"

#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/equipment_operations.h"
#include "screens/ekipman/ekipman_editor.h"
#include "screens/ekipman/ekipman_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/still_shown.h"

namespace {

// Free room under the last card, so that the floating button covers none.
constexpr int kRoomUnderEquipment = 90;

}  // namespace

EkipmanListScreen::EkipmanListScreen(QWidget* parent)
    : ShellPage(QStringLiteral("Ekipmanlar"), parent)
{
    setObjectName(QStringLiteral("ekipmanListScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Müşterilere kurulu cihazlar, garanti takibi"), this));

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    m_model = new RecordTableModel<Ekipman>(
        {{QStringLiteral("Ad"), [](const Ekipman& e) { return e.name; }},
         {QStringLiteral("Bilgi"), [this](const Ekipman& e) { return subtitleOf(e); }},
         {QStringLiteral("İşaret"),
          [this](const Ekipman& e) {
              const std::optional<EquipmentMark> mark = markOf(e.id.value_or(0));
              return mark ? EkipmanTileDelegate::trailingIcon(*mark) : QString();
          }}},
        this);

    auto* content = new QWidget(m_body);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, kRoomUnderEquipment);
    m_results = new QStackedWidget(content);
    column->addWidget(m_results);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("ekipmanList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new EkipmanTileDelegate(
        [this](const QModelIndex& index) -> const EquipmentMark* {
            const Ekipman* ekipman = m_model->recordAt(index);
            if (!ekipman) {
                return nullptr;
            }
            const auto found = m_marks.constFind(ekipman->id.value_or(0));
            return found == m_marks.constEnd() ? nullptr : &*found;
        },
        m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Ekipman* ekipman = m_model->recordAt(index)) {
            openEditor(*ekipman);
        }
    });
    m_results->addWidget(m_list);

    auto* first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                  QStringLiteral("İlk ekipmanı ekle"));
    first->setObjectName(QStringLiteral("firstEkipmanButton"));
    first->setProperty("variant", QStringLiteral("filled"));
    connect(first, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    m_empty = new EmptyState(QStringLiteral("handyman"), QStringLiteral("Kayıt yok"),
                             QStringLiteral("Müşterilere kurduğunuz/sattığınız cihazları buraya "
                                            "ekleyip garanti/bakım takibi yapabilirsiniz."),
                             first, m_results);
    m_empty->setObjectName(QStringLiteral("ekipmanEmpty"));
    m_results->addWidget(m_empty);
    m_body->addWidget(content);
    m_content = content;

    m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Ekipman Ekle"), this);
    m_fab->setObjectName(QStringLiteral("ekipman-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    AppShortcutRegistry::registerAddNew(this, [this] { openEditor(std::nullopt); });

    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const QString& table : EquipmentOperations::sourceTables()) {
                    if (tables.contains(table)) {
                        requestLoad();
                        return;
                    }
                }
            });
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

EkipmanListScreen::~EkipmanListScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

std::optional<EquipmentMark> EkipmanListScreen::markOf(qint64 id) const
{
    const auto found = m_marks.constFind(id);
    if (found == m_marks.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

QString EkipmanListScreen::subtitleOf(const Ekipman& ekipman) const
{
    const auto owner = m_names.constFind(ekipman.customerId);
    return EquipmentMarks::subtitle(
        ekipman, owner == m_names.constEnd() ? std::nullopt : std::optional<QString>(*owner),
        markOf(ekipman.id.value_or(0)).value_or(EquipmentMark{}));
}

void EkipmanListScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> EkipmanListScreen::load()
{
    const QPointer<QWidget> self(this);
    EquipmentOperations::Board board;
    std::exception_ptr failure;
    try {
        board = co_await EquipmentOperations::board();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        // The reason shows in the list's place; the next change reads again.
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("ekipmanError"));
    } else {
        m_body->clearFailure();
        m_names = std::move(board.names);
        m_marks = std::move(board.marks);
        m_model->setRows(std::move(board.ekipmanlar));
    }
    refresh();
    emit loaded();
}

void EkipmanListScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_results->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    m_fab->setVisible(!m_loading && !m_body->hasFailed());
    placeFab();
    m_list->viewport()->update();
}

void EkipmanListScreen::openEditor(std::optional<Ekipman> ekipman)
{
    auto* editor = new EkipmanEditor(std::move(ekipman));
    connect(editor, &EkipmanEditor::done, this, [this] { requestLoad(); });
    PageStack::pushOver(this, editor);
}

void EkipmanListScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void EkipmanListScreen::placeFab()
{
    m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
    m_fab->raise();
}
