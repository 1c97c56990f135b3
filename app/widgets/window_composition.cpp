/*
 * Finds out whether translucent windows are composed, first from a pinned answer, then from the
 * platform's name, and on "xcb" from the X server itself. There the DISPLAY variable gives the
 * screen, and the owner of that screen's compositing selection decides. An answer from the window
 * system is not stored, so on X each question asks the server again and follows a manager that
 * starts or stops meanwhile.
 */
#include "widgets/window_composition.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// Empty means the window system is asked; a value, even false, is returned as it stands.
std::optional<bool> s_answer;

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

bool x11Composes()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) {
        return false;
    }
    // Stays null when parsing fails, and freeing null does nothing, so one free below serves both
    // outcomes.
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    // The screen named by DISPLAY, the one the program's windows open on.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    std::free(host);
    return WindowComposition::compositorRunning(x11->connection(), screen);
}

}  // namespace

bool WindowComposition::composesTranslucentWindows()
{
    if (s_answer) {
        return *s_answer;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) {
        return x11Composes();
    }
    // Wayland, Windows and macOS always compose; the offscreen and frame-buffer platforms never.
    return platform.startsWith(QStringLiteral("wayland")) ||
           platform == QStringLiteral("windows") || platform == QStringLiteral("cocoa");
}

bool WindowComposition::makeTranslucent(QWidget* window)
{
    const bool composed = composesTranslucentWindows();
    window->setAttribute(Qt::WA_TranslucentBackground, composed);
    return composed;
}

bool WindowComposition::compositorRunning(xcb_connection_t* connection, int screen)
{
    if (!connection || xcb_connection_has_error(connection)) {
        return false;
    }
    // Selections are held per screen: for screen 0 the name is "_NET_WM_CM_S0".
    const QByteArray name = QByteArrayLiteral("_NET_WM_CM_S") + QByteArray::number(screen);
    // The 1 asks for an existing atom only, so the question itself does not create the name on the
    // server.
    const XcbReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
            nullptr),
        &std::free);
    // The atom exists only once some compositing manager has named it.
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    // An atom outlives the program that named it, so its existence proves nothing about now; a
    // manager that has quit leaves the selection without an owner.
    return owner && owner->owner != XCB_WINDOW_NONE;
}

void WindowComposition::setAnswerForTesting(std::optional<bool> answer)
{
    s_answer = answer;
}
