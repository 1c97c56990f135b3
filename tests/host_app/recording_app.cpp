// A stand-in for the application library: it writes what the host handed it into the file
// named by ORVANTA_TEST_RECORD and then ends the program the way ORVANTA_TEST_MODE says.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include <memory>

#include "app_entry.h"

namespace {

// Kept at file scope because the timer and listener callbacks go on adding to it after orvantaMain
// has returned.
QJsonObject g_record;

// Rewrites the whole file from g_record, so each call replaces the earlier snapshot with a fuller
// one. Calling it after each stage keeps the facts gathered so far, even if the program ends
// before the next one.
void save()
{
    QFile file(qEnvironmentVariable("ORVANTA_TEST_RECORD"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(QJsonDocument(g_record).toJson());
    }
}

// A missing channel registry or window channel comes back as a failed reply, so callers need no
// null check of their own.
OrvantaChannelReply callWindow(OrvantaHostContext* context, const QString& method,
                               const QVariantMap& arguments = {})
{
    OrvantaNativeChannel* channel =
        context->channels
            ? context->channels->channel(QString::fromLatin1(OrvantaChannels::kWindowManager))
            : nullptr;
    if (!channel) {
        return OrvantaChannelReply::failure(QStringLiteral("missing"),
                                            QStringLiteral("no window channel"));
    }
    return channel->invoke(method, arguments);
}

void recordWindow(QMainWindow* window)
{
    // Geometry is in device-independent pixels and the grabbed pixmap in device pixels: at a ratio
    // of 2, an 800x600 window records a pixelSize of 1600x1200.
    const QRect geometry = window->geometry();
    g_record.insert(QStringLiteral("geometry"),
                    QJsonArray{geometry.x(), geometry.y(), geometry.width(), geometry.height()});
    g_record.insert(QStringLiteral("devicePixelRatio"), window->devicePixelRatioF());
    const QPixmap frame = window->grab();
    g_record.insert(QStringLiteral("pixelSize"), QJsonArray{frame.width(), frame.height()});
    g_record.insert(QStringLiteral("visible"), window->isVisible());
    g_record.insert(QStringLiteral("hasIcon"), !window->windowIcon().isNull());
}

}  // namespace

// C linkage keeps the exported name unmangled, so it can be looked up as plain text. Apart from
// the "fail" mode, the function only schedules its work and returns 0; the timers fire once the
// event loop runs, so the context must outlive this call.
extern "C" Q_DECL_EXPORT int orvantaMain(OrvantaHostContext* context)
{
    const QString mode = qEnvironmentVariable("ORVANTA_TEST_MODE", QStringLiteral("record"));
    g_record.insert(QStringLiteral("apiVersion"), context->apiVersion);
    g_record.insert(QStringLiteral("arguments"), QJsonArray::fromStringList(context->arguments));
    g_record.insert(QStringLiteral("channels"),
                    QJsonArray::fromStringList(context->channels ? context->channels->channelNames()
                                                                 : QStringList()));
    g_record.insert(QStringLiteral("visibleAtEntry"), context->window->isVisible());
    // Saved before the mode is examined, so a run that fails on purpose still leaves its entry
    // facts behind.
    save();
    if (mode == QStringLiteral("fail")) {
        return 1;
    }

    auto* label = new QLabel(QStringLiteral("Deneme"), context->window);
    context->window->setCentralWidget(label);
    QMainWindow* window = context->window;

    if (mode == QStringLiteral("preventClose") || mode == QStringLiteral("allowClose")) {
        const bool prevent = mode == QStringLiteral("preventClose");
        callWindow(context, QStringLiteral("setPreventClose"),
                   {{QStringLiteral("isPreventClose"), prevent}});
        context->channels->channel(QString::fromLatin1(OrvantaChannels::kWindowManager))
            ->setListener([](const QString& event, const QVariantMap&) {
                if (event == QStringLiteral("close")) {
                    // A missing counter reads as 0, so the first close request writes 1.
                    g_record.insert(QStringLiteral("closeRequests"),
                                    g_record.value(QStringLiteral("closeRequests")).toInt() + 1);
                    save();
                }
            });
        context->firstFrameReady();
        QTimer::singleShot(0, window, [window, context] {
            // close() returns after the close event has been handled, so visibility right
            // afterwards tells a refused close from an accepted one.
            window->close();
            g_record.insert(QStringLiteral("visibleAfterClose"), window->isVisible());
            save();
            // Still running a while later: only the application's own end stops it.
            QTimer::singleShot(200, window, [context] {
                g_record.insert(QStringLiteral("runningAfterClose"), true);
                save();
                callWindow(context, QStringLiteral("destroy"));
            });
        });
        return 0;
    }

    // Any mode not handled above ends up here, including the default "record".
    context->firstFrameReady();
    QTimer::singleShot(0, window, [window, context] {
        recordWindow(window);
        // The record must be on disk before destroy is requested, because that request ends the
        // run.
        save();
        callWindow(context, QStringLiteral("destroy"));
    });
    return 0;
}
