#include "screens/sozlesme/sozlesmeler_screen.h"

#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "operations/sozlesme_operations.h"
#include "providers/app_state.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/sozlesme/sozlesme_list_proxy.h"
#include "services/app_shortcut_registry.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"
#include "widgets/empty_state.h"
#include "widgets/expiry_color.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/tile_painter.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kSozlesmeRoomUnderList = 90;
const QString kSozlesmeUndoPrefix = QStringLiteral("sozlesme_");

void deleteStoredSozlesme(const Sozlesme& sozlesme)
{
    DeferredWrite::run(SozlesmeOperations::deleteSozlesme(sozlesme.id.value_or(0)),
                       QStringLiteral("Sözleşme silinemedi"));
}

QString sozlesmeDay(qint64 ms)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey)
        .toString(QDateTime::fromMSecsSinceEpoch(ms).date(), QStringLiteral("d MMM yyyy"));
}

}  // namespace

SozlesmelerScreen::SozlesmelerScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Sözleşmeler"), parent),
      m_state(state),
      m_counterparty(ClientOffers::offers(SozlesmeOperations::kCounterparty))
{
    setObjectName(QStringLiteral("sozlesmelerScreen"));
    m_selection = new SelectionState(this);
    m_model = new RecordTableModel<Sozlesme>(
        {{QStringLiteral("Başlık"),
          [](const Sozlesme& s) { return s.title; },
          {},
          Qt::AlignLeft | Qt::AlignVCenter,
          [this](const Sozlesme& s) { return QVariant(badgeOf(s)); }},
         {QStringLiteral("Bilgi"), [this](const Sozlesme& s) { return subtitleOf(s); }},
         {QString(), [](const Sozlesme&) { return QString(); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new SozlesmeListProxy(m_model, this);

    m_head = new SelectableListHead(
        this, body(), m_selection,
        QStringLiteral("Süre/yenileme tarihi olan sözleşmeleri takip et"),
        {QStringLiteral("sozlesme"), SozlesmeListProxy::sortLabels(), m_selection, false}, m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &SozlesmelerScreen::chooseSort);

    m_body = new ListPageBody(this, QMargins(16, 8, 16, kSozlesmeRoomUnderList),
                              {QStringLiteral("sozlesmelerError")});
    body()->addWidget(m_body, 1);

    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("sozlesmeList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_delegate = new RecordCardDelegate(m_list);
    m_delegate->setShowsMenu(true);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &RecordCardDelegate::menuClicked, this, &SozlesmelerScreen::openMenu);
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const Sozlesme& sozlesme) { edit(sozlesme); });
    m_list->addDeleteAction(QStringLiteral("sozlesmeRowDeleteAction"),
                            [this](const QModelIndex& index) {
                                if (const Sozlesme* sozlesme = m_model->recordAt(index)) {
                                    deleteOne(sozlesme->id.value_or(0));
                                }
                            });

    auto* first = ListPageBody::firstButton(QStringLiteral("İlk sözleşmeyi ekle"),
                                            QStringLiteral("firstSozlesmeButton"));
    connect(first, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    auto* empty =
        new EmptyState(QStringLiteral("description"), QStringLiteral("Kayıt yok"),
                       QStringLiteral("\"Sözleşme Ekle\" ile müşteri, taşeron, kira, araç, "
                                      "bakım ya da hizmet sözleşmesi kaydedebilirsin."),
                       first, m_body->results());
    empty->setObjectName(QStringLiteral("sozlesmelerEmpty"));
    m_body->setResults(m_list, empty);

    m_fab = m_body->addFab(QStringLiteral("Sözleşme Ekle"), QStringLiteral("sozlesme-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    AppShortcutRegistry::registerAddNew(this, [this] {
        if (!m_selection->isActive()) {
            edit(std::nullopt);
        }
    });

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &SozlesmelerScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &SozlesmelerScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    connect(&m_state, &AppState::changed, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(SozlesmeOperations::kTable)) {
                    requestLoad();
                }
            });
    refresh();
    requestLoad();
}

SozlesmelerScreen::~SozlesmelerScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QColor SozlesmelerScreen::badgeColor(const Sozlesme& sozlesme)
{
    return expiryColor(sozlesme.keyDate()).value_or(kUndatedViolet);
}

QPixmap SozlesmelerScreen::badgeOf(const Sozlesme& sozlesme) const
{
    const QColor color = badgeColor(sozlesme);
    const auto cached = m_badges.constFind(color.rgba());
    if (cached != m_badges.constEnd()) {
        return *cached;
    }
    const QPixmap pixmap = TilePainter::leadBadge(QStringLiteral("description"), color);
    m_badges.insert(color.rgba(), pixmap);
    return pixmap;
}

QString SozlesmelerScreen::subtitleOf(const Sozlesme& sozlesme) const
{
    QStringList parts{sozlesmeTuruLabel(sozlesme.tur)};
    if (m_counterparty) {
        if (const std::optional<Employee> person = m_state.employeeById(sozlesme.employeeId)) {
            parts.append(person->fullName);
        }
    }
    if (sozlesme.amount > 0) {
        parts.append(TurkishFormat::formatMoney(sozlesme.amount));
    }
    if (const std::optional<qint64> key = sozlesme.keyDate()) {
        parts.append(sozlesmeDay(*key));
    }
    return parts.join(QStringLiteral(" · "));
}

void SozlesmelerScreen::requestLoad()
{
    m_loadCall.request();
}

QCoro::Task<> SozlesmelerScreen::load()
{
    const bool shown =
        co_await m_body->read()->run(QPointer<QWidget>(this), SozlesmeOperations::sozlesmeler(),
                                     [this](QList<Sozlesme> contracts) {
                                         // The colours go by today's date.
                                         m_badges.clear();
                                         m_model->setRows(std::move(contracts));
                                     });
    if (shown) {
        refresh();
        emit loaded();
    }
}

void SozlesmelerScreen::refresh()
{
    const bool selecting = m_selection->isActive();
    const bool any = m_proxy->rowCount() > 0;
    m_body->showResults(any);
    m_head->refresh(any);
    m_delegate->setShowsMenu(!selecting);
    m_fab->setVisible(!selecting);
    m_body->placeFab();
    m_list->viewport()->update();
}

void SozlesmelerScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void SozlesmelerScreen::openMenu(const QModelIndex& index, const QPoint& globalPos)
{
    const Sozlesme* found = m_model->recordAt(index);
    if (!found || m_selection->isActive()) {
        return;
    }
    const Sozlesme sozlesme = *found;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sozlesmeMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* editAction = menu->addAction(QStringLiteral("Düzenle"));
    editAction->setObjectName(QStringLiteral("sozlesmeEditAction"));
    connect(editAction, &QAction::triggered, this, [this, sozlesme] { edit(sozlesme); });
    QAction* deleteAction = menu->addAction(QStringLiteral("Sil"));
    deleteAction->setObjectName(QStringLiteral("sozlesmeDeleteAction"));
    const qint64 id = sozlesme.id.value_or(0);
    connect(deleteAction, &QAction::triggered, this, [this, id] { deleteOne(id); });
    menu->popup(globalPos);
}

void SozlesmelerScreen::edit(std::optional<Sozlesme> sozlesme)
{
    auto* editor = new SozlesmeEditor(m_state, std::move(sozlesme));
    connect(editor, &SozlesmeEditor::saved, this, [this] { requestLoad(); });
    PageStack::pushOver(this, editor);
}

void SozlesmelerScreen::deleteOne(qint64 sozlesmeId)
{
    if (m_selection->isActive()) {
        return;
    }
    UndoableDeletion::removeOne<Sozlesme>(
        this, m_model, sozlesmeId, kSozlesmeUndoPrefix + QString::number(sozlesmeId),
        &deleteStoredSozlesme, QStringLiteral("Sözleşme silindi"));
}

void SozlesmelerScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<Sozlesme>(
        this, m_model, ids, kSozlesmeUndoPrefix, &deleteStoredSozlesme,
        [](int n) { return QStringLiteral("%1 sözleşme silindi").arg(n); });
}
