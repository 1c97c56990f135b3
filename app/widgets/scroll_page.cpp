#include "widgets/scroll_page.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Asks for the whole page, as a plain column would, but may be made as short as a few lines;
// never narrower than the page beside the scroll bar it then shows.
class WholePageArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QSize page = widget() ? widget()->sizeHint() : QSize();
        return page.expandedTo(minimumSizeHint());
    }
    QSize minimumSizeHint() const override
    {
        const int pageWidth = widget() ? widget()->minimumSizeHint().width() : 0;
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        return {pageWidth + bar, fontMetrics().height() * kShortestLines};
    }

private:
    static constexpr int kShortestLines = 4;
};

}  // namespace

ScrollPage::DialogForm ScrollPage::dialogForm(QWidget* dialog)
{
    auto* outer = new QVBoxLayout(dialog);
    auto* scroll = new WholePageArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The first field of the form, not the area around it, takes the focus on opening.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget;
    auto* form = new QVBoxLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(page);
    outer->addWidget(scroll, 1);
    return {outer, scroll, form};
}

ScrollPage::Column ScrollPage::column(QWidget* parent, const QMargins& margins, int spacing)
{
    QScrollArea* scroll = area(parent, {});
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    scroll->setWidget(page);
    return {scroll, page, layout};
}

QScrollArea* ScrollPage::area(QWidget* parent, const QString& name)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

void ScrollPage::replace(QScrollArea* scroll, QWidget* page)
{
    QWidget* old = scroll->takeWidget();
    scroll->setWidget(page);
    if (!old) {
        return;
    }
    // The outermost dialog open now: its loop ends first, then the click that opened it.
    QWidget* dialog = QApplication::activeModalWidget();
    while (dialog && dialog->parentWidget() && dialog->parentWidget()->window()->isModal()) {
        dialog = dialog->parentWidget()->window();
    }
    if (dialog) {
        QObject::connect(dialog, &QObject::destroyed, old, &QObject::deleteLater);
    } else {
        old->deleteLater();
    }
}
