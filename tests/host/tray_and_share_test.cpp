/*
 * Sends method calls to the tray and share channels by name, then checks what they left behind in
 * Qt: the tray icon and its menu, the clipboard, and the folder URL passed on for opening. Events
 * run the other way, from a triggered menu action or an activation signal to the listener set on
 * the channel. Each test prepares its files in a temporary directory before the call, because the
 * arguments carry real paths. Failures are read from the reply, not from exceptions.
 */
#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSystemTrayIcon>
#include <QTemporaryDir>

#include "host_fixture.h"
#include "tray_plugin.h"
#include "support/file_fixture.h"
#include "support/url_recorder.h"

using TrayAndShareTest = HostFixture;

TEST_F(TrayAndShareTest, TrayMenuReportsTheChosenKey)
{
    QTemporaryDir dir;
    const QString iconPath = dir.filePath(QStringLiteral("tray_icon.png"));
    // A PNG written on the spot gives setIcon something real to load, so the icon check further
    // down needs no theme or bundled resource.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    ASSERT_TRUE(image.save(iconPath));

    QStringList events;
    // Each event is flattened to its name, a colon and its key, so an event that carries no key
    // ends in a bare colon, as in "leftMouseDown:".
    channel(OrvantaChannels::kTray)
        .setListener([&events](const QString& event, const QVariantMap& arguments) {
            events.append(event + QLatin1Char(':') +
                          arguments.value(QStringLiteral("key")).toString());
        });
    ASSERT_TRUE(call(OrvantaChannels::kTray, "setIcon", {{QStringLiteral("path"), iconPath}}).ok);
    ASSERT_TRUE(call(OrvantaChannels::kTray, "setToolTip",
                     {{QStringLiteral("text"), QStringLiteral("Orvanta")}})
                    .ok);
    // The separator has a type but no key and is still accepted, while a labelled entry without a
    // key is refused at the end of this test.
    const QVariantList items = {
        QVariantMap{{QStringLiteral("key"), QStringLiteral("show")},
                    {QStringLiteral("label"), QStringLiteral("Aç / Göster")}},
        QVariantMap{{QStringLiteral("type"), QStringLiteral("separator")}},
        QVariantMap{{QStringLiteral("key"), QStringLiteral("quit")},
                    {QStringLiteral("label"), QStringLiteral("Çıkış")}}};
    ASSERT_TRUE(
        call(OrvantaChannels::kTray, "setContextMenu", {{QStringLiteral("items"), items}}).ok);

    auto& tray = static_cast<TrayPlugin&>(channel(OrvantaChannels::kTray));
    EXPECT_EQ(tray.trayIcon()->toolTip(), QStringLiteral("Orvanta"));
    EXPECT_FALSE(tray.trayIcon()->icon().isNull());
    const QList<QAction*> actions = tray.menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Aç / Göster"));
    EXPECT_TRUE(actions.at(1)->isSeparator());
    EXPECT_EQ(actions.at(2)->text(), QStringLiteral("Çıkış"));

    // No event loop runs between these triggers and the comparison, so the channel must call its
    // listener synchronously and in order.
    actions.at(2)->trigger();
    emit tray.trayIcon()->activated(QSystemTrayIcon::Trigger);
    emit tray.trayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(events,
              (QStringList{QStringLiteral("menuItemClick:quit"), QStringLiteral("leftMouseDown:"),
                           QStringLiteral("rightMouseDown:")}));

    const OrvantaChannelReply keyless = call(
        OrvantaChannels::kTray, "setContextMenu",
        {{QStringLiteral("items"),
          QVariantList{QVariantMap{{QStringLiteral("label"), QStringLiteral("Anahtarsız")}}}}});
    EXPECT_FALSE(keyless.ok);
}

TEST_F(TrayAndShareTest, SharingShowsTheFolderAndCopiesThePaths)
{
    QTemporaryDir dir;
    // The space and the non-ASCII letters make the path change form when it becomes a URL, so a
    // wrong conversion shows up in the comparisons below.
    const QString folder = dir.filePath(QStringLiteral("Yedek klasörü"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList paths = {folder + QStringLiteral("/Orvanta yedeği.zip"),
                               folder + QStringLiteral("/İkinci.pdf")};
    for (const QString& path : paths) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // The recorder must exist before the call, since the folder is opened while shareFiles runs.
    UrlRecorder recorder;
    const OrvantaChannelReply reply =
        call(OrvantaChannels::kShare, "shareFiles",
             {{QStringLiteral("paths"), paths},
              {QStringLiteral("text"), QStringLiteral("Orvanta yedeği")}});
    ASSERT_TRUE(reply.ok) << reply.errorMessage.toStdString();
    EXPECT_EQ(reply.value, QVariant(QStringLiteral("success")));
    // Two files in the same folder lead to one open request, not one for each file.
    ASSERT_EQ(recorder.urls().size(), 1);
    EXPECT_EQ(recorder.urls().constFirst().toLocalFile(), folder);

    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The clipboard text is the message followed by one path per line, while the URL list holds
    // the files alone, hence two URLs beside three lines of text.
    EXPECT_EQ(copied->text(), QStringLiteral("Orvanta yedeği\n") + paths.join(QLatin1Char('\n')));
    ASSERT_EQ(copied->urls().size(), 2);
    EXPECT_EQ(copied->urls().at(1).toLocalFile(), paths.at(1));
}

// Without a desktop that opens folders the share is no success: the caller is told, and the
// paths still wait on the clipboard.
TEST_F(TrayAndShareTest, AFolderThatCannotBeOpenedIsAFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kasa.pdf"));
    FileFixture::write(path, "x");
    // With no handler registered for the file scheme, Qt passes the request to the platform, so
    // this test relies on running where the platform refuses it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    const OrvantaChannelReply reply =
        call(OrvantaChannels::kShare, "shareFiles", {{QStringLiteral("paths"), QStringList{path}}});

    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.errorCode, QStringLiteral("reveal_failed"));
    EXPECT_TRUE(reply.errorMessage.startsWith(QStringLiteral("Klasör açılamadı")))
        << reply.errorMessage.toStdString();
    // Without a text argument the path stands alone, with no empty first line before it.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), path);
}
