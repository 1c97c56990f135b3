/*
 * The main window: it turns close, activation, drag and theme events into signals and keeps its
 * frame in the desktop's colour scheme. openWindow() starts the portal query on another thread,
 * and settleColorScheme() later collects the answer once, at the latest before the first frame.
 * Closing goes through closeEvent() to destroyWindow(), unless the application has asked to decide
 * for itself.
 */
#include "host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

namespace {

QStringList localPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : mime->urls()) {
        // Links to anything but local files are dropped; a drag with no local file at all is
        // refused.
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    return paths;
}

}  // namespace

HostWindow::HostWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("hostWindow"));
    setAcceptDrops(true);
}

HostWindow::~HostWindow() = default;

bool HostWindow::openWindow(const QString& title, QPoint origin, QSize size)
{
    setWindowTitle(title);
    setGeometry(QRect(origin, size));
    // The native window is made now, hidden, so that its frame can take the theme at once.
    winId();
    if (!windowHandle()) {
        return false;
    }
    // The fallback reads the palette on this thread; only the portal query, which can block, goes
    // to the other.
    m_withoutPortal = ColorScheme::follow(std::nullopt, ColorScheme::Scheme::Light);
    m_portalAnswer = std::async(std::launch::async, &ColorScheme::readPortalValue);
    return true;
}

void HostWindow::showFirstFrame()
{
    if (m_destroyed) {
        return;
    }
    if (!m_firstFrameShown) {
        m_firstFrameShown = true;
        // The frame takes the desktop's scheme before it is first drawn.
        settleColorScheme();
    }
    showNormal();
    raise();
    activateWindow();
}

void HostWindow::destroyWindow()
{
    if (m_destroyed) {
        return;
    }
    // Set before the signal, so a slot that calls back in returns at once and windowDestroyed is
    // sent only once. The object itself is not deleted here.
    m_destroyed = true;
    hide();
    emit windowDestroyed();
    if (m_quitWhenClosed) {
        QCoreApplication::exit(0);
    }
}

void HostWindow::closeEvent(QCloseEvent* event)
{
    // The window stays open until destroyWindow() is called or a later close is let through.
    if (m_preventClose) {
        event->ignore();
        emit closeRequested();
        return;
    }
    event->accept();
    destroyWindow();
}

void HostWindow::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        // The startup answer is used up first; collected later, it would overwrite the newer
        // scheme.
        settleColorScheme();
        followDesktop(ColorScheme::current(m_scheme));
        break;
    case QEvent::ActivationChange:
        emit activeChanged(isActiveWindow());
        break;
    default:
        break;
    }
    QMainWindow::changeEvent(event);
}

void HostWindow::dragEnterEvent(QDragEnterEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dragEntered(paths);
}

void HostWindow::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
    emit dragExited();
}

void HostWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(paths);
}

void HostWindow::followDesktop(ColorScheme::Scheme scheme)
{
    if (scheme == m_scheme) {
        return;
    }
    // Applied before the signal, so slots that ask for colorScheme() get the new value.
    applyColorScheme(scheme);
    emit colorSchemeChanged(scheme);
}

ColorScheme::Scheme HostWindow::colorScheme()
{
    settleColorScheme();
    return m_scheme;
}

void HostWindow::settleColorScheme()
{
    // get() waits for the query to finish and leaves the future invalid, so later calls do
    // nothing. No colorSchemeChanged is sent from here.
    if (m_portalAnswer.valid()) {
        applyColorScheme(ColorScheme::fromPortal(m_portalAnswer.get(), m_withoutPortal));
    }
}

void HostWindow::applyColorScheme(ColorScheme::Scheme scheme)
{
    m_scheme = scheme;
    ColorScheme::applyToWindow(windowHandle(), scheme);
}
