#include "widgets/record_list_view.h"

#include <QAction>

RecordListView::RecordListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QAction* RecordListView::addDeleteAction(const QString& objectName,
                                         std::function<void(const QModelIndex&)> remove)
{
    auto* action = new QAction(QStringLiteral("Sil"), this);
    action->setObjectName(objectName);
    action->setShortcut(QKeySequence::Delete);
    action->setShortcutContext(Qt::WidgetShortcut);
    addAction(action);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(action, &QAction::triggered, this, [this, remove = std::move(remove)] {
        if (currentIndex().isValid()) {
            remove(currentIndex());
        }
    });
    return action;
}
