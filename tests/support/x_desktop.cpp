/*
 * Starts an Xvfb server on an unused display number and keeps one Xlib connection to it, through
 * which the other methods look at windows and act on them. start() must succeed first; without a
 * connection the queries answer false or an empty list. findWindow() looks only at the root's
 * direct children, while collect() walks the whole window tree. The last two methods play the
 * parts of a window manager and a compositor, with a client message and a selection.
 */
#include "support/x_desktop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* asDisplay(void* connection)
{
    return static_cast<Display*>(connection);
}

// A window can go between listing it and asking about it (a menu closing, a tray icon
// re-embedded): the call that asked then fails, instead of Xlib's default ending the test
// program.
int toleratingVanishedWindows(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    // Other errors are logged and do not end the program either; Xlib ignores the value returned
    // here.
    qWarning("X error %d (%s), request %d", int(error->error_code), text, int(error->request_code));
    return 0;
}

}  // namespace

XDesktop::XDesktop() = default;

XDesktop::~XDesktop()
{
    // The connection closes before its server ends, because Xlib by default exits the whole
    // program when it finds a connection broken.
    if (m_connection) {
        XCloseDisplay(asDisplay(m_connection));
    }
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished();
    }
}

bool XDesktop::start()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) {
        return false;
    }
    // A display number that no other server on this machine holds.
    int number = 200 + static_cast<int>(QCoreApplication::applicationPid() % 500);
    // Either file marks a number as taken. Process id 1234 starts at 200 + 234 = 434 and moves on
    // to 435 if that is in use.
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
        ++number;
    }
    m_display = QStringLiteral(":%1").arg(number);
    m_server.start(server, {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
    if (!m_server.waitForStarted()) {
        return false;
    }
    // A started process does not accept connections at once, so opening is tried every 50 ms for
    // up to ten seconds.
    const QDeadlineTimer deadline(10000);
    const QByteArray name = m_display.toLatin1();
    while (!deadline.hasExpired()) {
        if (Display* display = XOpenDisplay(name.constData())) {
            m_connection = display;
            // Xlib has one error handler for the whole process, so this one also serves any other
            // connection in the test program.
            XSetErrorHandler(&toleratingVanishedWindows);
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// Gives the first match in stacking order, lowest window first, or 0 for none. The id is not held
// in any way: the window can be gone by the time the caller uses it.
unsigned long XDesktop::findWindow(const QString& title)
{
    Display* display = asDisplay(m_connection);
    if (!display) {
        return 0;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                // The toolkit's client-leader window carries the program's name too, but no
                // class and never a frame: only a window with a class is the program's own.
                XClassHint hint{};
                const bool hasClass = XGetClassHint(display, children[i], &hint) != 0;
                // Xlib allocates both strings for the caller, so they are freed whether or not the
                // title matches.
                if (hasClass) {
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
                if (hasClass && QString::fromUtf8(name) == title) {
                    found = children[i];
                }
                XFree(name);
            }
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

bool XDesktop::hasTray()
{
    Display* display = asDisplay(m_connection);
    // A tray makes itself known by owning this selection; the ending S0 stands for screen 0.
    return display &&
           XGetSelectionOwner(display, XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False)) != 0;
}

bool XDesktop::isShown(const QString& title)
{
    const unsigned long window = findWindow(title);
    XWindowAttributes attributes;
    // A window that vanished since it was found makes the attribute call fail, which counts as not
    // shown. IsViewable also asks that all its ancestors are mapped.
    return window && XGetWindowAttributes(asDisplay(m_connection), window, &attributes) &&
           attributes.map_state == IsViewable;
}

QList<QRect> XDesktop::shownWindows(const QString& title)
{
    QList<QRect> found;
    if (m_connection) {
        collect(DefaultRootWindow(asDisplay(m_connection)), title, found);
    }
    return found;
}

// Goes depth first and adds a window before its children. A match does not stop the descent, so a
// matching window inside another is listed too.
void XDesktop::collect(unsigned long window, const QString& title, QList<QRect>& found)
{
    Display* display = asDisplay(m_connection);
    // A tray icon's window carries the program's name only as its class.
    QString name;
    char* fetched = nullptr;
    if (XFetchName(display, window, &fetched) && fetched) {
        name = QString::fromUtf8(fetched);
        XFree(fetched);
    }
    XClassHint hint{};
    // The class counts only for a window without a name; one with another name is not matched by
    // its class.
    if (name.isEmpty() && XGetClassHint(display, window, &hint)) {
        name = QString::fromUtf8(hint.res_class ? hint.res_class : "");
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XWindowAttributes attributes;
    if (name == title && XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable) {
        int x = 0;
        int y = 0;
        Window child = 0;
        // The attributes give a position relative to the parent, so the window's own corner is
        // translated to the root. An icon at 4,2 in a borderless panel at 1300,0 is found at
        // 1304,2.
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        found.append(QRect(x, y, attributes.width, attributes.height));
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // The query fails for a window that has gone, and its branch is then skipped.
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            collect(children[i], title, found);
        }
        if (children) {
            XFree(children);
        }
    }
}

bool XDesktop::requestClose(const QString& title)
{
    const unsigned long window = findWindow(title);
    if (!window) {
        return false;
    }
    Display* display = asDisplay(m_connection);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // This is the ICCCM form of a close request: the program is asked and decides itself, unlike
    // with a destroyed window.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window. True means it
    // was sent, not that the window closed.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    // Requests wait in Xlib's buffer, and nothing after this would push them out.
    XFlush(display);
    return sent;
}

bool XDesktop::startCompositor()
{
    Display* display = asDisplay(m_connection);
    if (!display) {
        return false;
    }
    const Window root = DefaultRootWindow(display);
    // A selection needs a window as its owner. This one is never mapped and lasts as long as the
    // connection, and so does the ownership unless another client takes it.
    const Window owner = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display, "_NET_WM_CM_S0", False);
    XSetSelectionOwner(display, selection, owner, CurrentTime);
    XSync(display, False);
    // XSetSelectionOwner reports no result, so the owner is read back.
    return XGetSelectionOwner(display, selection) == owner;
}
