/*
 * Puts a hint above one content widget. The content sits in the layout and the overlay outside it,
 * so the overlay's geometry is set by hand when it is shown and at each resize.
 */
#include "screens/shell/drop_zone.h"

#include <QVBoxLayout>

#include "screens/shell/drop_overlay.h"
#include "widgets/edge_layout.h"

DropZone::DropZone(QWidget* content, QWidget* parent)
    : QWidget(parent), m_overlay(new DropOverlay(this))
{
    setObjectName(QStringLiteral("dropZone"));
    QVBoxLayout* layout = edgeColumn(this);
    layout->addWidget(content);
    m_overlay->hide();
}

void DropZone::setDragOver(bool dragOver)
{
    m_overlay->setVisible(dragOver);
    if (dragOver) {
        m_overlay->setGeometry(rect());
        m_overlay->raise();
    }
}

bool DropZone::dragOver() const
{
    // Reads the overlay's own flag, so the answer holds even while the zone itself is not on
    // screen.
    return !m_overlay->isHidden();
}

void DropZone::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
}
