/*
 * Shows a search field above a list of help rows in a bottom sheet. Each change of the text goes
 * to the model, and the stack then shows either the list or the label for no result. Dragging the
 * handle changes m_height, a share of the sheet's whole area, from which cardRect() works out the
 * card. A click on a topic closes this sheet and opens the topic over the same context widget.
 */
#include "screens/help/help_center_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "screens/help/help_center_delegate.h"
#include "screens/help/help_center_model.h"
#include "screens/help/help_topic_sheet.h"
#include "theme/app_theme.h"
#include "theme/cut_corner_card.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"
#include "widgets/search_field.h"

HelpCenterSheet::HelpCenterSheet(QWidget* context)
    : BarrierDialog(context),
      m_model(new HelpCenterModel(this)),
      m_search(searchField(QStringLiteral("helpSearch"),
                           QStringLiteral("Ne yapmak istediğinizi yazın (ör. \"hakediş nasıl\")"),
                           this)),
      m_list(new QListView(this)),
      m_empty(namedLabel(QStringLiteral("helpEmpty"), this, QStringLiteral("Sonuç bulunamadı."))),
      m_body(new QStackedWidget(this)),
      m_handle(new QWidget(this)),
      m_context(context)
{
    setObjectName(QStringLiteral("helpCenter"));
    const AppThemeData& theme = AppTheme::current();

    QVBoxLayout* column = paddedColumn(card(), {20, 4, 20, 12}, 12);
    m_handle->setObjectName(QStringLiteral("helpSheetHandle"));
    m_handle->setFixedHeight(18);
    m_handle->setCursor(Qt::SizeVerCursor);
    // The margins leave 4 of the strip's 18 pixels for the drag bar, while the whole strip takes
    // the mouse.
    QVBoxLayout* grip = paddedColumn(m_handle, {0, 7, 0, 7});
    addDragHandle(grip, m_handle);
    m_handle->installEventFilter(this);
    column->addWidget(m_handle);
    auto* header = new QHBoxLayout;
    header->addWidget(
        iconOnlyLabel(QStringLiteral("help_outline"), theme.scheme.primary, 28, this));
    header->addWidget(fontLabel(QStringLiteral("Yardım"), theme.headlineSmall(), this), 1);
    column->addLayout(header);

    column->addWidget(m_search);

    m_list->setObjectName(QStringLiteral("helpList"));
    m_list->setModel(m_model);
    // The list is made the delegate's parent because setItemDelegate() does not take ownership.
    m_list->setItemDelegate(new HelpCenterDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The theme paints stacks in the page colour; the card's own colour should show here.
    m_body->setStyleSheet(QStringLiteral("QStackedWidget { background: transparent; }"));
    // A stack shows the first widget added to it, so the list is visible until a search finds
    // nothing.
    m_body->addWidget(m_list);
    m_body->addWidget(m_empty);
    column->addWidget(m_body, 1);

    connect(m_search, &QLineEdit::textChanged, this, &HelpCenterSheet::search);
    connect(m_list, &QListView::clicked, this, &HelpCenterSheet::open);
}

HelpCenterSheet* HelpCenterSheet::showOver(QWidget* context)
{
    return openOwned(new HelpCenterSheet(context));
}

// An area of 1000 by 800 at a share of 0.75 gives a card 720 wide and 600 high, at 140 from the
// left and 200 from the top. A window narrower than 720 is filled across.
QRect HelpCenterSheet::cardRect(const QSize& area) const
{
    const int width = std::min(720, area.width());
    const int height = qRound(area.height() * m_height);
    return {(area.width() - width) / 2, area.height() - height, width, height};
}

bool HelpCenterSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_handle) {
        return BarrierDialog::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // Measured from the card's top edge, so the card keeps its place under the pointer
            // when the first move arrives.
            m_grip = m_handle->mapTo(card(), mouse->position().toPoint()).y();
            return true;
        }
        break;
    case QEvent::MouseMove:
        // A grip of -1 means no drag is under way, and the height check keeps the division below
        // from dividing by zero.
        if (m_grip >= 0 && height() > 0) {
            // The global position is used because the handle moves along with the card during the
            // drag. With a height of 800 and a grip of 10, a pointer at 410 puts the top at 400
            // and the share at 0.5; a pointer at 700 would give about 0.14 and is held at 0.4.
            const int top = mapFromGlobal(mouse->globalPosition().toPoint()).y() - m_grip;
            m_height = std::clamp(qreal(height() - top) / height(), kLowestHeight, kHighestHeight);
            card()->setGeometry(cardRect(size()));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        m_grip = -1;
        break;
    default:
        break;
    }
    return BarrierDialog::eventFilter(watched, event);
}

void HelpCenterSheet::search(const QString& text)
{
    m_model->setQuery(text);
    // The model must have taken the query first, since its new row count decides which widget
    // shows.
    m_body->setCurrentWidget(m_model->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
}

void HelpCenterSheet::open(const QModelIndex& index)
{
    const HelpTopic* topic = m_model->topicAt(index.row());
    // A click on a heading row does nothing and leaves the sheet open.
    if (!topic) {
        return;
    }
    // The topic is copied and the context taken out before accept(), because the pointer leads
    // into a model owned by this sheet, which deletes itself when closed.
    const HelpTopic chosen = *topic;
    QPointer<QWidget> context = m_context;
    accept();
    HelpTopicSheet::showOver(context, chosen);
}
