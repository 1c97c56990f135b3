/*
 * Drives a HostWindow inside the test process through showing, closing, file drops and changes of
 * theme. Requests mostly go in through channel calls and come back as events to a listener, while
 * windowDestroyed tells of the window's end. The fixture serves most tests; the last two build
 * their own window because they need another order of creation or destruction. The application
 * palette is shared by the whole process, so tests that change it put it back.
 */
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPalette>
#include <QUrl>

#include "host_fixture.h"
#include "support/build_paths.h"

using HostWindowTest = HostFixture;

namespace {

// An application's own palette of the other kind than the desktop's.
QPalette reversedPalette(QPalette palette, ColorScheme::Scheme desktop)
{
    // A light desktop gives a dark palette, background 0x20 under text 0xF0; a dark one gives 0xFA
    // under 0x10. The other roles keep the colors of the palette passed in.
    const bool dark = desktop == ColorScheme::Scheme::Light;
    palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x20, 0x20) : QColor(0xFA, 0xFA, 0xFA));
    palette.setColor(QPalette::WindowText,
                     dark ? QColor(0xF0, 0xF0, 0xF0) : QColor(0x10, 0x10, 0x10));
    return palette;
}

}  // namespace

TEST_F(HostWindowTest, StaysHiddenUntilTheApplicationHasDrawn)
{
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(m_window->geometry(), QRect(10, 10, 1280, 720));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Orvanta"));
    // The window takes ownership of the label and deletes it with itself.
    m_window->setCentralWidget(new QLabel(QStringLiteral("İçerik")));
    m_window->showFirstFrame();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_window->hasShownFirstFrame());
}

TEST_F(HostWindowTest, PreventedCloseOnlyReportsTheRequest)
{
    // Shown first, so that being visible after the refused close proves something.
    m_window->showFirstFrame();
    QStringList events;
    channel(OrvantaChannels::kWindowManager)
        .setListener([&events](const QString& event, const QVariantMap&) { events.append(event); });
    // Counted, not just flagged, so a window that reported its end twice would be noticed.
    int destroyed = 0;
    QObject::connect(m_window.get(), &HostWindow::windowDestroyed, m_window.get(),
                     [&destroyed] { ++destroyed; });

    ASSERT_TRUE(call(OrvantaChannels::kWindowManager, "setPreventClose",
                     {{QStringLiteral("isPreventClose"), true}})
                    .ok);
    EXPECT_EQ(call(OrvantaChannels::kWindowManager, "isPreventClose").value, QVariant(true));
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(destroyed, 0);
    // Counted by name, since the listener takes down whatever the channel reports, not only this
    // event.
    EXPECT_EQ(events.count(QStringLiteral("close")), 1);

    // The application hides to the tray: still alive, just not shown.
    ASSERT_TRUE(call(OrvantaChannels::kWindowManager, "hide").ok);
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(call(OrvantaChannels::kWindowManager, "isVisible").value, QVariant(false));
    ASSERT_TRUE(call(OrvantaChannels::kWindowManager, "show").ok);
    EXPECT_TRUE(m_window->isVisible());

    // Quitting: closing is allowed again, then the window is ended.
    ASSERT_TRUE(call(OrvantaChannels::kWindowManager, "setPreventClose",
                     {{QStringLiteral("isPreventClose"), false}})
                    .ok);
    // destroy ends the window without asking again, which is why the count of close events stays
    // at 1 below. The HostWindow object itself lives on until TearDown, so its state can still be
    // read.
    ASSERT_TRUE(call(OrvantaChannels::kWindowManager, "destroy").ok);
    EXPECT_TRUE(m_window->isDestroyed());
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(events.count(QStringLiteral("close")), 1);
    // A gone window answers a failure, not a crash.
    const OrvantaChannelReply late = call(OrvantaChannels::kWindowManager, "show");
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.errorCode, QStringLiteral("no_window"));
}

TEST_F(HostWindowTest, AllowedCloseEndsTheWindow)
{
    m_window->showFirstFrame();
    int destroyed = 0;
    QObject::connect(m_window.get(), &HostWindow::windowDestroyed, m_window.get(),
                     [&destroyed] { ++destroyed; });
    // Nothing has called setPreventClose here, so this also pins the default: close() goes through
    // and ends the window without a separate destroy.
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_window->isDestroyed());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(HostWindowTest, ReportsDroppedFilesInTheirOrder)
{
    QList<std::pair<QString, QStringList>> events;
    channel(OrvantaChannels::kFileDrop)
        .setListener([&events](const QString& event, const QVariantMap& arguments) {
            events.append({event, arguments.value(QStringLiteral("paths")).toStringList()});
        });
    QMimeData files;
    // The web address has to be left out while the three local paths keep their order, letter
    // case, blank and Turkish letter. The test does not create these files, so the paths must be
    // passed on without a look at the disk.
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.PDF")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt")),
                   QUrl(QStringLiteral("https://example.com/c.pdf")),
                   QUrl::fromLocalFile(QStringLiteral("/tmp/Ödeme c.pdf"))});
    const QStringList local = {QStringLiteral("/tmp/a.PDF"), QStringLiteral("/tmp/b.txt"),
                               QStringLiteral("/tmp/Ödeme c.pdf")};

    // The event holds only a pointer to the mime data, which therefore has to outlive it.
    // sendEvent runs the handler before it returns, so the acceptance can be read straight after.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    // A second drag that leaves again without a drop.
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &again);
    QDragLeaveEvent leave;
    QApplication::sendEvent(m_window.get(), &leave);

    // A drag of text only is no file drop.
    QMimeData text;
    text.setText(QStringLiteral("metin"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());

    // The text drag adds no entry. dragExited is expected with an empty list, which is also what
    // the listener reads when an event carries no paths.
    const QList<std::pair<QString, QStringList>> expected = {{QStringLiteral("dragEntered"), local},
                                                             {QStringLiteral("dropped"), local},
                                                             {QStringLiteral("dragEntered"), local},
                                                             {QStringLiteral("dragExited"), {}}};
    EXPECT_EQ(events, expected);

    ASSERT_TRUE(
        call(OrvantaChannels::kFileDrop, "setEnabled", {{QStringLiteral("enabled"), false}}).ok);
    // With acceptDrops off, Qt stops delivering drag events to the window, so nothing more has to
    // be filtered.
    EXPECT_FALSE(m_window->acceptDrops());
}

TEST_F(HostWindowTest, TheApplicationsOwnThemeIsNotTakenForTheDesktops)
{
    // Asked before the palette is swapped; this is the answer that must still hold afterwards.
    const ColorScheme::Scheme desktop = m_window->colorScheme();
    const QString desktopName = ColorScheme::name(desktop);
    QStringList events;
    channel(OrvantaChannels::kWindowManager)
        .setListener([&events](const QString& event, const QVariantMap& arguments) {
            if (event == QStringLiteral("colorSchemeChanged")) {
                events.append(arguments.value(QStringLiteral("scheme")).toString());
            }
        });

    // The application themes itself the other way round.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(reversedPalette(original, desktop));
    // Sent by hand so that the window has to deal with a theme change while the application's
    // palette shows the opposite scheme. Reading that palette now would flip the answer and report
    // colorSchemeChanged.
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(m_window.get(), &themeChange);

    EXPECT_EQ(m_window->colorScheme(), desktop);
    EXPECT_EQ(call(OrvantaChannels::kWindowManager, "getColorScheme").value, QVariant(desktopName));
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(' ')).toStdString();

    QApplication::setPalette(original);
    // Putting the old palette back counts as setting one too, so the flag that marks an
    // application palette is cleared for the tests that follow.
    QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
}

TEST(HostWindowScheme, AnOwnThemeSetBeforeTheDesktopAnswersIsNotTakenForTheDesktops)
{
    // Taken from ColorScheme and not from the window: asking the window here would let it settle
    // its answer before the swap, which is the case tested above.
    const ColorScheme::Scheme desktop = ColorScheme::current();
    HostWindow window;
    ASSERT_TRUE(window.openWindow(QStringLiteral("Orvanta"), QPoint(10, 10), QSize(1280, 720)));

    // The application themes itself the other way round before anyone asked the window.
    const QPalette original = QApplication::palette();
    QApplication::setPalette(reversedPalette(original, desktop));

    // The window's first question comes after the swap, so the right answer cannot come from the
    // application's palette as it now stands.
    EXPECT_EQ(window.colorScheme(), desktop);

    QApplication::setPalette(original);
    QCoreApplication::setAttribute(Qt::AA_SetPalette, false);
}

TEST(HostWindowLifetime, AWindowOutlivingItsChannelsReachesNoGonePlugin)
{
    // Declared outside the block so that the registry and its plug-ins are destroyed first, the
    // reverse of the fixture's order.
    HostWindow window;
    ASSERT_TRUE(window.openWindow(QStringLiteral("Orvanta"), QPoint(10, 10), QSize(1280, 720)));
    bool reached = false;
    {
        ChannelRegistry registry;
        registerNativePlugins(registry, &window, BuildPaths::dataDir());
        registry.channel(QString::fromLatin1(OrvantaChannels::kWindowManager))
            ->setListener([&reached](const QString&, const QVariantMap&) { reached = true; });
        // Prevention makes the later close a request to be reported, which is the path that leads
        // to the plug-in. It is set on the window itself and so outlasts the registry.
        window.setPreventClose(true);
    }
    // Still refused although nobody is left to hear of it: the window stays, and the listener is
    // not called.
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(reached);
    EXPECT_FALSE(window.isDestroyed());
}
