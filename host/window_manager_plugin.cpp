/*
 * Links the channel to the main window in both directions. Signals of the window become events,
 * and each method is registered through one wrapper that checks that the window still exists
 * before running a short body on it. The bodies return a plain value, empty when there is nothing
 * to tell, and the wrapper makes the reply from it. A new method should go through the same
 * wrapper to get that check.
 */
#include "window_manager_plugin.h"

#include <QPointer>

#include "host_window.h"

WindowManagerPlugin::WindowManagerPlugin(HostWindow* window)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kWindowManager))
{
    // Becomes null by itself when the window is deleted, which a plain pointer kept in the
    // handlers would not.
    QPointer<HostWindow> target(window);
    QObject::connect(window, &HostWindow::closeRequested, &m_context,
                     [this] { emitEvent(QStringLiteral("close")); });
    // One signal feeds two events: true is sent as "focus", false as "blur".
    QObject::connect(window, &HostWindow::activeChanged, &m_context, [this](bool active) {
        emitEvent(active ? QStringLiteral("focus") : QStringLiteral("blur"));
    });
    QObject::connect(window, &HostWindow::colorSchemeChanged, &m_context,
                     [this](ColorScheme::Scheme scheme) {
                         emitEvent(QStringLiteral("colorSchemeChanged"),
                                   {{QStringLiteral("scheme"), ColorScheme::name(scheme)}});
                     });

    // Every method works on the window while it exists; afterwards it answers a failure.
    auto withWindow = [this, target](
                          const QString& method,
                          std::function<QVariant(HostWindow&, const QVariantMap&)> body) {
        // The guarded pointer and the body are copied into the handler, since the constructor's
        // locals are gone by the time a call arrives.
        addMethod(method, [target, body](const QVariantMap& arguments) {
            // Two separate ends: the window object has been deleted, or it still exists but
            // reports itself destroyed.
            if (!target || target->isDestroyed()) {
                return OrvantaChannelReply::failure(QStringLiteral("no_window"),
                                                    QStringLiteral("Pencere kapatılmış."));
            }
            // Whatever the body returns counts as a success; a body has no way to report a
            // failure.
            return OrvantaChannelReply::success(body(*target, arguments));
        });
    };
    // Does no work; it answers true as long as the window exists.
    withWindow(QStringLiteral("ensureInitialized"),
               [](HostWindow&, const QVariantMap&) { return QVariant(true); });
    withWindow(QStringLiteral("setPreventClose"), [](HostWindow& w, const QVariantMap& arguments) {
        // A missing argument reads as false and so allows closing again.
        w.setPreventClose(arguments.value(QStringLiteral("isPreventClose")).toBool());
        return QVariant();
    });
    withWindow(QStringLiteral("isPreventClose"),
               [](HostWindow& w, const QVariantMap&) { return QVariant(w.isPreventClose()); });
    withWindow(QStringLiteral("show"), [](HostWindow& w, const QVariantMap&) {
        w.showFirstFrame();
        return QVariant();
    });
    withWindow(QStringLiteral("hide"), [](HostWindow& w, const QVariantMap&) {
        w.hide();
        return QVariant();
    });
    withWindow(QStringLiteral("focus"), [](HostWindow& w, const QVariantMap&) {
        // Raising and activating do not bring back a minimised window, so it is restored first.
        if (w.isMinimized()) {
            w.showNormal();
        }
        w.raise();
        w.activateWindow();
        return QVariant();
    });
    withWindow(QStringLiteral("isVisible"),
               [](HostWindow& w, const QVariantMap&) { return QVariant(w.isVisible()); });
    withWindow(QStringLiteral("isFocused"),
               [](HostWindow& w, const QVariantMap&) { return QVariant(w.isActiveWindow()); });
    withWindow(QStringLiteral("isMinimized"),
               [](HostWindow& w, const QVariantMap&) { return QVariant(w.isMinimized()); });
    withWindow(QStringLiteral("minimize"), [](HostWindow& w, const QVariantMap&) {
        w.showMinimized();
        return QVariant();
    });
    withWindow(QStringLiteral("restore"), [](HostWindow& w, const QVariantMap&) {
        // Ends a maximised or full-screen state as well as a minimised one.
        w.showNormal();
        return QVariant();
    });
    // Answers what close() returned, which in Qt is false when the close event was refused, so the
    // caller learns whether the window really closed.
    withWindow(QStringLiteral("close"),
               [](HostWindow& w, const QVariantMap&) { return QVariant(w.close()); });
    withWindow(QStringLiteral("destroy"), [](HostWindow& w, const QVariantMap&) {
        w.destroyWindow();
        return QVariant();
    });
    withWindow(QStringLiteral("getColorScheme"), [](HostWindow& w, const QVariantMap&) {
        // Uses the same names as the "colorSchemeChanged" event, so a first query and later events
        // can be handled alike.
        return QVariant(ColorScheme::name(w.colorScheme()));
    });
}
