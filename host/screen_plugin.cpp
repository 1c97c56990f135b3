/*
 * Answers calls about the screens and the cursor. Each call asks Qt afresh, so a screen that was
 * plugged in or moved shows up in the next answer and the plug-in keeps no state of its own. Both
 * display methods build their maps through the same helper, so a display has the same shape in
 * either reply.
 */
#include "screen_plugin.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

QVariantMap sizeMap(QSize size)
{
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

// The screen must not be null. "size" covers the whole screen, while the "visible" entries leave
// out what panels and docks reserve.
QVariantMap displayOf(const QScreen* screen)
{
    const QRect available = screen->availableGeometry();
    // The screen's name is the id, and it also serves as the display name when the model is empty.
    return {{QStringLiteral("id"), screen->name()},
            {QStringLiteral("name"), screen->model().isEmpty() ? screen->name() : screen->model()},
            {QStringLiteral("size"), sizeMap(screen->geometry().size())},
            {QStringLiteral("visiblePosition"), QVariantMap{{QStringLiteral("x"), available.x()},
                                                            {QStringLiteral("y"), available.y()}}},
            {QStringLiteral("visibleSize"), sizeMap(available.size())},
            {QStringLiteral("scaleFactor"), screen->devicePixelRatio()}};
}

}  // namespace

ScreenPlugin::ScreenPlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kScreen))
{
    addMethod(QStringLiteral("getPrimaryDisplay"), [](const QVariantMap&) {
        // Null when the application has no screen; displayOf would dereference it.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) {
            return notAvailable(QStringLiteral("Ekran bulunamadı."));
        }
        return OrvantaChannelReply::success(displayOf(screen));
    });
    addMethod(QStringLiteral("getAllDisplays"), [](const QVariantMap&) {
        // Without screens this is an empty list and a success, not a failure.
        QVariantList displays;
        for (const QScreen* screen : QGuiApplication::screens()) {
            displays.append(displayOf(screen));
        }
        return OrvantaChannelReply::success(displays);
    });
    addMethod(QStringLiteral("getCursorScreenPoint"), [](const QVariantMap&) {
        const QPoint point = QCursor::pos();
        return OrvantaChannelReply::success(
            QVariantMap{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}});
    });
}
