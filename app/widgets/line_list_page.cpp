/*
 * Carries a page of records through its states: spinner, failure, empty state and rows. The
 * constructor builds the title and the body stack and queues the first load(); addCards() puts the
 * list, its total and its empty state into that stack. A read is framed by beginRead() and
 * endRead(), and the latter has showCards() choose what is seen. Changes to the model's rows lead
 * to showCards() as well, so the total and the visible state are set in one place.
 */
#include "widgets/line_list_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/empty_state.h"
#include "widgets/list_page_body.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_title_bar.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"

LineListPage::LineListPage(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    // `options` has been moved from by now, so everything below reads m_options.
    setObjectName(m_options.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageTitleBar(m_options.title, this));
    if (!m_options.subtitle.isEmpty()) {
        ModuleSubtitleBar* subtitle = moduleSubtitleBar(m_options.subtitle, this);
        subtitle->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(subtitle);
    }
    m_body = new LoadingStack(this);
    layout->addWidget(m_body, 1);
    m_read = new ListRead(m_body, QStringLiteral("error_outline"), m_options.failureName,
                          ListRead::Wording::sentence, m_options.failureTitle, m_options.later);
    m_read->setSnackLead(m_options.snackLead);
    // The page has no refresh of its own: its failure offers the read again.
    m_read->setRetry([this] { load(); });
    if (m_options.addKey) {
        AppShortcutRegistry::registerAddNew(this, [this] { addLine(); });
    }
    m_body->showLoading();
    // Queued rather than called, so that load() runs from the event loop, after the constructors
    // of derived classes have finished.
    QTimer::singleShot(0, this, [this] { load(); });
}

LineListPage::~LineListPage()
{
    // The registered callback holds `this`, so the entry must not outlive the page.
    AppShortcutRegistry::unregisterAddNew(this);
}

bool LineListPage::isLoading() const
{
    // Without spinnerOnEachRead a read marked by beginRead() alone does not count as loading, and
    // the rows stay in sight during it.
    return m_read->isLoading() || (m_options.spinnerOnEachRead && m_reading);
}

bool LineListPage::hasFailed() const
{
    return m_body->hasFailed();
}

void LineListPage::showState(QWidget* content)
{
    m_body->showState(isLoading(), content);
}

QLabel* LineListPage::addTotalCard(QVBoxLayout* column, const QString& cardName,
                                   const QString& label, const QString& totalName)
{
    const auto& theme = AppTheme::current();
    // `column` must already be set on a widget, which becomes the card's parent.
    auto* card = new QFrame(column->parentWidget());
    card->setObjectName(cardName);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector by name keeps the background off the caption and the total inside the card.
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 12px; }")
                            .arg(cardName, theme.scheme.primaryContainer.name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    auto* caption = new QLabel(label, card);
    caption->setFont(theme.titleMedium());
    row->addWidget(caption, 1);
    auto* total = new QLabel(card);
    total->setObjectName(totalName);
    total->setFont(theme.font(18, 700));
    row->addWidget(total);
    column->addWidget(card);
    return total;
}

QToolButton* LineListPage::addRoundAdd(QVBoxLayout* column, const QString& name, const QString& tip,
                                       Qt::Alignment alignment)
{
    constexpr int kSize = 56;
    const auto& scheme = AppTheme::current().scheme;
    auto* add = new QToolButton(column->parentWidget());
    add->setObjectName(name);
    add->setToolTip(tip);
    add->setFixedSize(kSize, kSize);
    add->setIconSize(QSize(24, 24));
    add->setIcon(MaterialIcons::icon(QStringLiteral("add"), scheme.onPrimary, 24));
    // Half of 56 is a radius of 28, which rounds the square button into a circle.
    add->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; }")
                           .arg(scheme.primary.name())
                           .arg(kSize / 2));
    connect(add, &QToolButton::clicked, this, [this] { addLine(); });
    column->addWidget(add, 0, alignment);
    return add;
}

// Meant to be called once per page: it overwrites the members that showCards() works with.
RecordListView* LineListPage::addCards(QAbstractItemModel* model, Cards cards,
                                       std::function<void(const QModelIndex&)> open,
                                       std::function<void(const QModelIndex&)> remove)
{
    // Kept in a member because showCards() calls its total() long after this method has returned.
    m_cards = std::move(cards);
    m_cardsModel = model;
    QPushButton* first = ListPageBody::firstButton(m_cards.addText, m_cards.firstName);
    connect(first, &QPushButton::clicked, this, [this] { addLine(); });
    m_cardsEmpty =
        new EmptyState(m_cards.emptyIcon, m_cards.emptyTitle, m_cards.emptyText, first, m_body);
    m_cardsEmpty->setObjectName(m_cards.emptyName);
    m_body->addWidget(m_cardsEmpty);

    m_cardsContent = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_cardsContent);
    column->setContentsMargins(16, 8, 16, 16);
    m_cardsTotal =
        addTotalCard(column, m_cards.totalCardName, m_cards.totalLabel, m_cards.totalName);
    auto* list = new RecordListView(m_cardsContent);
    list->setObjectName(m_cards.listName);
    list->setModel(model);
    list->setItemDelegate(new RecordCardDelegate(list));
    column->addWidget(list, 1);
    connect(list, &QListView::clicked, this, std::move(open));
    list->addDeleteAction(m_cards.deleteActionName, std::move(remove));
    addRoundAdd(column, m_cards.addName, m_cards.addText, m_cards.addAlignment);
    m_body->addWidget(m_cardsContent);

    // A deletion, its "Geri Al" and a reload: the total and the empty state follow the rows.
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        // Both signals come after the rows have changed, so rowCount() is already the new one. A
        // model reset does not pass through here; after a read, endRead() calls showCards()
        // itself.
        connect(model, signal, this, &LineListPage::showCards);
    }
    return list;
}

void LineListPage::showCards()
{
    // Without a model, on a page that never called addCards(), there is nothing to show. During a
    // load the spinner stays, even when rows arrive one batch at a time.
    if (!m_cardsModel || isLoading()) {
        return;
    }
    m_cardsTotal->setText(m_cards.total());
    showState(m_cardsModel->rowCount() > 0 ? m_cardsContent : static_cast<QWidget*>(m_cardsEmpty));
}

void LineListPage::beginRead()
{
    // A flag and not a count: if two reads overlap, the first endRead() already clears it.
    m_reading = true;
    if (m_options.spinnerOnEachRead) {
        m_body->showLoading();
    }
}

void LineListPage::endRead()
{
    // Cleared before showCards(): with spinnerOnEachRead, isLoading() would otherwise still be
    // true, showCards() would return early and the spinner would stay. For the same reason m_read
    // must have finished loading by now.
    m_reading = false;
    ++m_loadsDone;
    showCards();
}
