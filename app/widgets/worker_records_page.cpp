/*
 * Shows one person's records as cards under a coloured header with an add button. The constructor
 * makes the header, attach() builds the list frame over the kind's model, and load() reads the
 * records through that frame. When the frame reports a refresh and its body is ready, the header
 * is filled and coloured again. attach() must run before isLoading(), load() and refresh(), which
 * use the frame.
 */
#include "widgets/worker_records_page.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/tile_painter.h"
#include "widgets/variant_button.h"

// The base reads the name before `person` is moved into m_person, and the badge reads m_setup
// because `setup` has been moved from by then.
WorkerRecordsPage::WorkerRecordsPage(Employee person, Setup setup, QWidget* parent)
    : ShellPage(person.fullName, parent),
      m_person(std::move(person)),
      m_setup(std::move(setup)),
      m_badge(TilePainter::leadBadge(m_setup.icon, m_setup.badgeColor))
{
    setObjectName(m_setup.name + QStringLiteral("Screen"));
    // Stands over the cards once attach() has made them.
    m_header = new QFrame(this);
    // This name and the add button's are repeated in the style sheet of refresh(); a change here
    // must be made there too.
    m_header->setObjectName(m_setup.name + QStringLiteral("Header"));
    m_headerColumn = paddedColumn(m_header, {20, 16, 20, 16}, 6);
}

bool WorkerRecordsPage::isLoading() const
{
    return m_frame->isLoading();
}

void WorkerRecordsPage::attach(RecordTableModelBase* model)
{
    // Added to the header only now, so lines that a kind put into m_headerColumn before attach()
    // stand above the button.
    auto* add = namedButton(m_setup.name + QStringLiteral("AddButton"), m_header, m_setup.addText,
                            MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18));
    add->setMinimumHeight(44);
    connect(add, &QPushButton::clicked, this, [this] { showAddDialog(); });
    m_headerColumn->addWidget(add);

    // The model is given both as the source and as what is shown: no proxy filters or sorts these
    // records.
    m_frame = new ListScreenFrame(
        this, body(), model, model,
        {.head = ListScreenFrame::Head::none,
         .selectable = false,
         .margins = {16, 8, 16, 8},
         .failure = {.name = m_setup.failureName, .title = m_setup.failureTitle},
         .tables = m_setup.tables,
         .load = [this] { load(); },
         .listName = m_setup.listName,
         // Besides the swipe: Delete on a card, or "Sil" in its menu.
         .deleteActionName = m_setup.name + QStringLiteral("DeleteAction"),
         .emptyIcon = m_setup.icon,
         .emptyTitle = m_setup.emptyTitle,
         .emptyText = m_setup.emptyText,
         .emptyName = m_setup.emptyName});
    m_frame->column()->setSpacing(8);
    m_frame->column()->addWidget(m_header);
    RecordListView* list = m_frame->list();
    auto* delegate = new RecordCardDelegate(list);
    // The delegate gets the frame's swipe offset, so a card can be drawn moved while it is swiped.
    delegate->setSwipeOffset(m_frame->deletesOnSwipe());
    list->setItemDelegate(delegate);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    deletesOn(m_frame);
    // Connected before finish(), so that a refresh set off from there on reaches the header.
    connect(m_frame, &ListScreenFrame::refreshed, this, &WorkerRecordsPage::refresh);
    m_frame->finish();
}

// As the Store is run through the frame's read, the records are in place before loaded() is
// emitted; when the read reports false, nothing is emitted.
QCoro::Task<> WorkerRecordsPage::load()
{
    const std::function<void(Store)> take = [](Store store) { store(); };
    const bool shown = co_await m_frame->read<Store>(readRecords(), take);
    if (shown) {
        emit loaded();
    }
}

void WorkerRecordsPage::refresh()
{
    // Until the body is ready the header keeps its last text and colour.
    if (!m_frame->body()->isReady()) {
        return;
    }
    // The text and the tone are both asked of the kind anew, so they follow the records just read.
    fillHeader();
    const QColor tone = headerColor();
    const QColor tint = withAlpha(tone, 0.12);
    // One tone gives three colours: at 0.12 alpha it is the ground, at full strength the labels
    // and the button. A setup named "Leave" yields the selectors "#LeaveHeader" and
    // "#LeaveAddButton", which leave other widgets in the header alone.
    m_header->setStyleSheet(QStringLiteral("#%1Header { background: %2; border-radius: 16px; }"
                                           "#%1Header QLabel { color: %3; }"
                                           "#%1AddButton { background: %3; color: white; "
                                           "border-radius: 10px; }")
                                .arg(m_setup.name, tint.name(QColor::HexArgb), tone.name()));
}
