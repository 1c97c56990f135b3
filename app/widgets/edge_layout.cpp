/*
 * Four thin wrappers share one template that installs a layout on a widget; they differ only in
 * the layout type and in whether margins are passed.
 */
#include "widgets/edge_layout.h"

#include <QBoxLayout>
#include <QWidget>

namespace {

template <typename Layout>
Layout* edgeLayout(QWidget* widget, int spacing, const QMargins& margins = {})
{
    auto* layout = new Layout(widget);
    // Set even when they are zero, as a new layout otherwise takes its margins from the style.
    layout->setContentsMargins(margins);
    // Zero is a real spacing that lets items touch; only a negative value leaves the style's.
    if (spacing >= 0) {
        layout->setSpacing(spacing);
    }
    return layout;
}

}  // namespace

QVBoxLayout* edgeColumn(QWidget* widget, int spacing)
{
    return edgeLayout<QVBoxLayout>(widget, spacing);
}

QHBoxLayout* edgeRow(QWidget* widget, int spacing)
{
    return edgeLayout<QHBoxLayout>(widget, spacing);
}

QVBoxLayout* paddedColumn(QWidget* widget, const QMargins& margins, int spacing)
{
    return edgeLayout<QVBoxLayout>(widget, spacing, margins);
}

QHBoxLayout* paddedRow(QWidget* widget, const QMargins& margins, int spacing)
{
    return edgeLayout<QHBoxLayout>(widget, spacing, margins);
}
