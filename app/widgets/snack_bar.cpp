/*
 * Shows a message bar as a child of the anchor's window, centred near the bottom edge and placed
 * again whenever that window resizes. show() makes the bar and settleIn() puts it in its host: the
 * bar already there is dismissed, the resize filter follows the host, and the new bar is placed
 * and raised. The timer, the buttons and a replacement all end a bar through dismiss(), which
 * hides it at once and leaves the deletion to the event loop.
 */
#include "widgets/snack_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// For an anchor without a parent, window() is the anchor itself, so the result is null only for a
// null anchor.
QWidget* hostOf(QWidget* anchor)
{
    return anchor ? anchor->window() : nullptr;
}

}  // namespace

SnackBar::SnackBar(QWidget* host, const QString& text, const QString& actionLabel,
                   Duration duration)
    : QFrame(host)
{
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    const AppThemeData& theme = AppTheme::current();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(8);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("snackBarText"));
    m_label->setWordWrap(true);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, theme.scheme.onInverseSurface);
    m_label->setPalette(palette);
    layout->addWidget(m_label, 1);
    if (!actionLabel.isEmpty()) {
        m_actionButton = new QPushButton(actionLabel, this);
        m_actionButton->setObjectName(QStringLiteral("snackBarAction"));
        m_actionButton->setProperty("variant", QStringLiteral("text"));
        m_actionButton->setStyleSheet(
            QStringLiteral("color: %1;").arg(theme.scheme.inversePrimary.name()));
        connect(m_actionButton, &QPushButton::clicked, this, [this] {
            // dismiss() only schedules the deletion, so the bar is still alive for the emit.
            // Coming first, it also lets a slot show a new message without finding this one in
            // current().
            dismiss();
            emit actionTriggered();
        });
        layout->addWidget(m_actionButton);
    }
    if (duration == Duration::Persistent) {
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("snackBarClose"));
        close->setToolTip(QStringLiteral("Kapat"));
        close->setIcon(
            MaterialIcons::icon(QStringLiteral("close"), theme.scheme.onInverseSurface, 18));
        connect(close, &QToolButton::clicked, this, &SnackBar::dismiss);
        layout->addWidget(close);
    } else {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);
        m_timer->start(kTimedMs);
    }
    host->installEventFilter(this);
}

SnackBar* SnackBar::show(QWidget* anchor, const QString& text, const QString& actionLabel,
                         Duration duration)
{
    QWidget* host = hostOf(anchor);
    if (!host) {
        return nullptr;
    }
    auto* bar = new SnackBar(host, text, actionLabel, duration);
    if (!anchor->parentWidget() && !anchor->isVisible()) {
        // A page still being built is no window yet: its message waits, hidden, for the turn in
        // which the page is placed, and goes with the page if it never is.
        bar->hide();
        // The bar is the timer's context and, at this point, a child of the anchor: if the page is
        // deleted first, the bar goes with it and the lambda never runs on a dead anchor.
        QTimer::singleShot(0, bar, [bar, anchor] {
            if (anchor->parentWidget() || anchor->isVisible()) {
                // The host is asked for again: the anchor was its own window before, and may now
                // sit inside another.
                bar->settleIn(hostOf(anchor));
            } else {
                bar->dismiss();
            }
        });
        return bar;
    }
    bar->settleIn(host);
    return bar;
}

void SnackBar::settleIn(QWidget* host)
{
    if (SnackBar* old = current(host); old && old != this) {
        old->dismiss();
    }
    if (host != parentWidget()) {
        // The filter comes off the old host while parentWidget() still names it. setParent() then
        // hides the bar, so showing it has to come later.
        parentWidget()->removeEventFilter(this);
        setParent(host);
        host->installEventFilter(this);
    }
    place();
    // Qualified because the static show() of this class hides QWidget::show().
    QFrame::show();
    raise();
}

SnackBar* SnackBar::current(QWidget* anchor)
{
    QWidget* host = hostOf(anchor);
    if (!host) {
        return nullptr;
    }
    for (SnackBar* bar : host->findChildren<SnackBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A dismissed bar stays a child until the event loop deletes it, and a bar waiting for its
        // page is hidden; both are passed over.
        if (bar->isVisible() && !bar->property("dismissed").toBool()) {
            return bar;
        }
    }
    return nullptr;
}

QString SnackBar::text() const
{
    return m_label->text();
}

void SnackBar::dismiss()
{
    setProperty("dismissed", true);
    if (parentWidget()) {
        parentWidget()->removeEventFilter(this);
    }
    hide();
    // Not deleted on the spot: dismiss() also runs inside the clicked signals of the bar's own
    // buttons, which have to outlive the call.
    deleteLater();
}

bool SnackBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void SnackBar::place()
{
    QWidget* host = parentWidget();
    // At most 560 wide, with at least 16 free on each side: a host of 1000 gives 560 at x = 220, a
    // host of 400 gives 368 at x = 16.
    const int width = std::min(560, host->width() - 32);
    // The wrapped text needs more height the narrower the bar is; the size hint serves when the
    // layout gives no height for the width.
    resize(width, heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height());
    move((host->width() - width) / 2, host->height() - height() - 16);
}

void SnackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(path, AppTheme::current().scheme.inverseSurface);
}
