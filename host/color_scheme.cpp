/*
 * Works out whether the desktop prefers light or dark and hands the result to the X11 window
 * manager. readPortalValue() asks over D-Bus and portalNumber() unwraps the reply; follow() then
 * falls back on the palette or on the caller's last scheme when the reply decides nothing. No
 * state is kept here, so the caller has to remember the last scheme.
 */
#include "color_scheme.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QWindow>

#include <xcb/xcb.h>

namespace ColorScheme {

namespace {

constexpr uint kPortalPrefersDark = 1;
constexpr uint kPortalPrefersLight = 2;
constexpr int kPortalTimeoutMs = 500;

}  // namespace

// The portal wraps the value in one or two variants, depending on its version.
std::optional<uint> portalNumber(const QVariant& wrapped)
{
    QVariant value = wrapped;
    // Each pass peels one layer: a 1 inside two variants takes two passes. Anything that is not a
    // number in the end gives no value.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok ? std::optional<uint>(number) : std::nullopt;
}

Scheme decide(std::optional<uint> portalValue, const QPalette& palette)
{
    // An empty optional equals no number, so a missing answer, 0 and unknown values all go on to
    // the palette.
    if (portalValue == kPortalPrefersDark) {
        return Scheme::Dark;
    }
    if (portalValue == kPortalPrefersLight) {
        return Scheme::Light;
    }
    // A theme that draws light text on a dark window is a dark theme.
    const int window = palette.color(QPalette::Active, QPalette::Window).lightness();
    const int text = palette.color(QPalette::Active, QPalette::WindowText).lightness();
    // Equal lightness counts as light.
    return text > window ? Scheme::Dark : Scheme::Light;
}

std::optional<uint> readPortalValue()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    QDBusConnectionInterface* busInterface = bus.interface();
    // Calling an unregistered name could make the bus start the service and use up the timeout, so
    // its absence counts as no answer.
    if (!busInterface || !busInterface->isServiceRegistered(service).value()) {
        return std::nullopt;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    message << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(message, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    return portalNumber(reply.arguments().constFirst());
}

// Maps the portal's values as decide() does; a change to one belongs in both.
Scheme fromPortal(std::optional<uint> portalValue, Scheme withoutPortal)
{
    if (portalValue == kPortalPrefersDark) {
        return Scheme::Dark;
    }
    if (portalValue == kPortalPrefersLight) {
        return Scheme::Light;
    }
    return withoutPortal;
}

Scheme follow(std::optional<uint> portalValue, Scheme lastKnown)
{
    if (QCoreApplication::testAttribute(Qt::AA_SetPalette)) {
        return fromPortal(portalValue, lastKnown);
    }
    return decide(portalValue, QGuiApplication::palette());
}

Scheme current(Scheme lastKnown)
{
    return follow(readPortalValue(), lastKnown);
}

QString name(Scheme scheme)
{
    return scheme == Scheme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

void applyToWindow(QWindow* window, Scheme scheme)
{
    // The X11 interface is null on other platforms, Wayland included, and the function ends there.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!window || !x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    static const char kAtomName[] = "_GTK_THEME_VARIANT";
    // The length leaves out the terminating zero. Each reply waits for a round trip to the X
    // server.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof(kAtomName) - 1, kAtomName), nullptr);
    xcb_intern_atom_reply_t* utf8 = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, 11, "UTF8_STRING"), nullptr);
    if (atom && utf8) {
        const QByteArray value = name(scheme).toLatin1();
        // The format 8 means single bytes: "dark" goes out as four, without a terminator.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()),
                            atom->atom, utf8->atom, 8, uint32_t(value.size()), value.constData());
        // xcb buffers requests; without the flush the hint could reach the server late.
        xcb_flush(connection);
    }
    // xcb leaves its replies to the caller to free, and free() accepts the null of a failed
    // request.
    free(atom);
    free(utf8);
}

}  // namespace ColorScheme
