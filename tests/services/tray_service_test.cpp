// The tray service against stand-ins of the host's window and tray channels that record every
// call in one shared log, in order.
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app_entry.h"
#include "services/native_channel.h"
#include "services/relock_hook.h"
#include "services/tray_service.h"

namespace {

// Answers as the host would, just far enough for the service: it keeps the close setting and the
// menu it is given, and the test can reach both.
class FakeChannel : public OrvantaNativeChannel {
public:
    FakeChannel(QString name, QStringList& log) : m_name(std::move(name)), m_log(log) {}

    QString name() const override { return m_name; }
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        QString line = m_name + QLatin1Char('.') + method;
        if (!arguments.isEmpty()) {
            // A QVariantMap is ordered by key, so with several arguments the logged one has the
            // alphabetically first key, not the one passed first. A list is logged by its length,
            // which is why the menu appears as "tray.setContextMenu 3".
            const QVariant first = arguments.first();
            line += QLatin1Char(' ') + (first.typeId() == QMetaType::QVariantList
                                            ? QString::number(first.toList().size())
                                            : first.toString());
        }
        m_log.append(line);
        if (method == QLatin1String("isAvailable")) {
            return OrvantaChannelReply::success(available);
        }
        // The value is kept so that a later isPreventClose call answers with what the service
        // itself has set.
        if (method == QLatin1String("setPreventClose")) {
            preventClose = arguments.value(QStringLiteral("isPreventClose")).toBool();
        }
        if (method == QLatin1String("isPreventClose")) {
            return OrvantaChannelReply::success(preventClose);
        }
        if (method == QLatin1String("setContextMenu")) {
            menu = arguments.value(QStringLiteral("items")).toList();
        }
        return OrvantaChannelReply::success();
    }
    // Kept in a public field so that a test can play the host and send events straight to the
    // service.
    void setListener(OrvantaChannelListener listener) override { this->listener = listener; }

    bool available = true;
    bool preventClose = false;
    QVariantList menu;
    OrvantaChannelListener listener;

private:
    QString m_name;
    QStringList& m_log;
};

// Stands in for the host as long as it lives: the constructor registers it and the destructor
// takes it out again, so the next test starts with no registry. Tests declare it before the
// service, which is therefore destroyed first.
class FakeHost : public OrvantaChannelRegistry {
public:
    explicit FakeHost(bool trayAvailable)
        : window(QString::fromLatin1(OrvantaChannels::kWindowManager), log),
          tray(QString::fromLatin1(OrvantaChannels::kTray), log)
    {
        tray.available = trayAvailable;
        NativeChannel::setRegistry(this);
    }
    ~FakeHost() override { NativeChannel::setRegistry(nullptr); }

    OrvantaNativeChannel* channel(const QString& name) const override
    {
        // The interface is const but hands out channels that can be changed, so the const is cast
        // away; the hosts here are never const objects. An unknown name gives null.
        auto* self = const_cast<FakeHost*>(this);
        if (name == window.name()) {
            return &self->window;
        }
        return name == tray.name() ? &self->tray : nullptr;
    }
    QStringList channelNames() const override { return {tray.name(), window.name()}; }

    // Has to stay above the two channels: they keep a reference to it, and members are built in
    // the order of declaration.
    QStringList log;
    FakeChannel window;
    FakeChannel tray;
};

}  // namespace

TEST(TrayServiceTest, SetsUpTheWindowAndTheTrayOnceInOrder)
{
    FakeHost host(true);
    TrayService service;
    service.init();
    // The second call must add nothing to the log compared below.
    service.init();
    EXPECT_TRUE(service.hasTray());
    EXPECT_EQ(host.log, (QStringList{"window_manager.ensureInitialized", "tray.isAvailable",
                                     "window_manager.setPreventClose true",
                                     "tray.setIcon " + TrayService::iconPath(),
                                     "tray.setToolTip Orvanta", "tray.setContextMenu 3"}));
    EXPECT_TRUE(TrayService::iconPath().endsWith("/data/assets/branding/tray_icon.ico"));
    QStringList labels;
    QStringList keys;
    for (const QVariant& item : host.tray.menu) {
        const QVariantMap map = item.toMap();
        // The separator has no label of its own, so a dash marks its place in the list.
        labels.append(map.value("type").toString() == "separator" ? "—"
                                                                  : map.value("label").toString());
        keys.append(map.value("key").toString());
    }
    EXPECT_EQ(labels, (QStringList{"Aç / Göster", "—", "Çıkış"}));
    EXPECT_EQ(keys, (QStringList{"show", "", "quit"}));
}

TEST(TrayServiceTest, ClosingHidesTheWindowAndAsksForTheLock)
{
    FakeHost host(true);
    TrayService service;
    service.init();
    QObject gate;
    int relocks = 0;
    // The hook is tied to gate and its callback refers to the local counter, so it is cleared at
    // the end of the test, before either goes away.
    RelockHook::set(&gate, [&relocks] { ++relocks; });
    // Drops the calls made by init, so that only those caused by the event remain.
    host.log.clear();

    // The service first asks the window whether closing is prevented, and hides it because init
    // had switched that on.
    host.window.listener(QStringLiteral("close"), {});
    EXPECT_EQ(host.log, (QStringList{"window_manager.isPreventClose", "window_manager.hide"}));
    EXPECT_EQ(relocks, 1);

    // Focus changes of the window are no close.
    host.log.clear();
    host.window.listener(QStringLiteral("blur"), {});
    EXPECT_TRUE(host.log.isEmpty());
    RelockHook::clear(&gate);
}

TEST(TrayServiceTest, TheTrayShowsTheWindowAndItsMenuQuits)
{
    struct EventCase {
        const char* event;
        const char* key;
        QStringList calls;
    };
    const QStringList shows = {"window_manager.show", "window_manager.focus"};
    // An event with no calls listed has to be ignored: here an unknown menu key and the right
    // button. Quitting must lift the close prevention before it destroys the window.
    const QList<EventCase> cases = {
        {"leftMouseDown", "", shows},
        {"menuItemClick", "show", shows},
        {"menuItemClick",
         "quit",
         {"window_manager.setPreventClose false", "window_manager.destroy"}},
        {"menuItemClick", "baska", {}},
        {"rightMouseDown", "", {}},
    };
    FakeHost host(true);
    TrayService service;
    service.init();
    for (const EventCase& c : cases) {
        // One service serves all the cases, so the log is emptied before each.
        host.log.clear();
        host.tray.listener(QString::fromLatin1(c.event),
                           {{QStringLiteral("key"), QString::fromLatin1(c.key)}});
        EXPECT_EQ(host.log, c.calls) << c.event << " " << c.key;
    }
}

TEST(TrayServiceTest, WithoutATrayClosingIsLeftToEndTheProgram)
{
    FakeHost host(false);
    TrayService service;
    service.init();
    EXPECT_FALSE(service.hasTray());
    // The set-up stops once the tray is reported missing. With no close prevention and no
    // listener, a close is not turned into hiding, which would leave a window that no tray icon
    // could bring back.
    EXPECT_EQ(host.log, (QStringList{"window_manager.ensureInitialized", "tray.isAvailable"}));
    EXPECT_FALSE(host.window.preventClose);
    EXPECT_FALSE(host.window.listener);
}

TEST(TrayServiceTest, WithoutTheHostsWindowControlNothingIsSetUp)
{
    // No FakeHost is built, so there are no channels to be found; init still finishes and counts
    // as done.
    TrayService service;
    service.init();
    EXPECT_TRUE(service.isInitialised());
    EXPECT_FALSE(service.hasTray());
}
