/*
 * Calls the native channels by name and checks success, value and error code of their replies.
 * Tables of ChannelCase carry the broad checks, with expected values such as zone and screen size
 * asked of Qt at run time so that they hold on any machine. UrlRecorder catches addresses that
 * would go to the desktop. The last test takes the application's side: NativeChannel finds the
 * registry through a shared pointer and turns failed replies into exceptions.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>
#include <QTimeZone>

#include <functional>

#include "host_fixture.h"
#include "services/native_channel.h"
#include "services/platform_error.h"
#include "support/url_recorder.h"

using NativeChannelsTest = HostFixture;

namespace {

// One row of a table: the call, whether it should succeed, and a check on the whole reply, so that
// rows testing a value and rows testing an error code can share a table.
struct ChannelCase {
    const char* channel;
    const char* method;
    QVariantMap arguments;
    bool ok;
    std::function<bool(const OrvantaChannelReply&)> check;
    const char* label;
};

// The expected value is copied into the lambda, which runs only after this function has returned.
auto equals(QVariant expected)
{
    return [expected](const OrvantaChannelReply& reply) { return reply.value == expected; };
}
// Only the pointer is kept, so the code has to be a literal or a constant that outlives the table.
auto failsWith(const char* code)
{
    return [code](const OrvantaChannelReply& reply) {
        return reply.errorCode == QString::fromLatin1(code);
    };
}

}  // namespace

TEST_F(NativeChannelsTest, EveryChannelAnswers)
{
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const QSize screenSize = QGuiApplication::primaryScreen()->geometry().size();
    using namespace OrvantaChannels;
    // The rows run in order in one window, so a row that changed its state would be felt by those
    // after it. The last one counts on nobody having called setPreventClose.
    const QList<ChannelCase> cases = {
        {kFileDrop, "isEnabled", {}, true, equals(true), "drops are taken"},
        {kTimezone, "getLocalTimezone", {}, true, equals(zone), "machine's zone"},
        {kTimezone,
         "getAvailableTimezones",
         {},
         true,
         [](const OrvantaChannelReply& r) {
             // One known zone is enough; the full list depends on the machine's zone data.
             return r.value.toStringList().contains(QStringLiteral("Europe/Istanbul"));
         },
         "zone list"},
        {kPermissions,
         "checkPermissionStatus",
         {{QStringLiteral("permission"), QStringLiteral("microphone")}},
         true,
         equals(QStringLiteral("granted")),
         "microphone"},
        {kPermissions,
         "requestPermissions",
         {{QStringLiteral("permissions"),
           QStringList{QStringLiteral("location"), QStringLiteral("notification")}}},
         true,
         equals(QVariantMap{{QStringLiteral("location"), QStringLiteral("granted")},
                            {QStringLiteral("notification"), QStringLiteral("granted")}}),
         "request"},
        {kPermissions,
         "checkPermissionStatus",
         {{QStringLiteral("permission"), QStringLiteral("uçuş")}},
         false,
         failsWith("bad_argument"),
         "unknown permission"},
        {kPrinting,
         "listPrinters",
         {},
         true,
         [](const OrvantaChannelReply& r) { return r.value.canConvert<QVariantList>(); },
         "printer list"},
        {kScreen,
         "getPrimaryDisplay",
         {},
         true,
         [screenSize](const OrvantaChannelReply& r) {
             // A missing map or key reads as 0 here and so fails against the real screen size. The
             // scale differs between machines and is only required to be positive.
             const QVariantMap size = r.value.toMap().value(QStringLiteral("size")).toMap();
             return size.value(QStringLiteral("width")).toInt() == screenSize.width() &&
                    size.value(QStringLiteral("height")).toInt() == screenSize.height() &&
                    r.value.toMap().value(QStringLiteral("scaleFactor")).toDouble() > 0;
         },
         "primary display"},
        {kScreen,
         "getAllDisplays",
         {},
         true,
         [](const OrvantaChannelReply& r) {
             return r.value.toList().size() == QGuiApplication::screens().size();
         },
         "all displays"},
        {kShare,
         "shareText",
         {{QStringLiteral("text"), QStringLiteral("TR12 0006 4000")}},
         true,
         [](const OrvantaChannelReply& r) {
             // The reply alone would not show that anything was shared, so the clipboard is read
             // as well.
             return r.value == QStringLiteral("success") &&
                    QGuiApplication::clipboard()->text() == QStringLiteral("TR12 0006 4000");
         },
         "text to clipboard"},
        {kShare,
         "shareFiles",
         {{QStringLiteral("paths"), QStringList{QStringLiteral("/yok/dosya.pdf")}}},
         false,
         failsWith("file_not_found"),
         "missing file"},
        {kTray,
         "isAvailable",
         {},
         true,
         [](const OrvantaChannelReply& r) { return r.value.typeId() == QMetaType::Bool; },
         "tray availability"},
        {kTray,
         "setIcon",
         {{QStringLiteral("path"), QStringLiteral("/yok/tray_icon.ico")}},
         false,
         failsWith("icon_not_found"),
         "missing icon"},
        {kUrlLauncher,
         "canLaunch",
         {{QStringLiteral("url"), QStringLiteral("https://example.com/a b")}},
         true,
         equals(true),
         "web address"},
        {kUrlLauncher,
         "canLaunch",
         {{QStringLiteral("url"), QStringLiteral("adres yok")}},
         true,
         equals(false),
         "no scheme"},
        {kUrlLauncher,
         "launch",
         {{QStringLiteral("url"), QString()}},
         false,
         failsWith("bad_argument"),
         "empty address"},
        {kWindowManager,
         "getColorScheme",
         {},
         true,
         [](const OrvantaChannelReply& r) {
             // Which of the two it is depends on the desktop, so either name passes.
             return r.value == QStringLiteral("light") || r.value == QStringLiteral("dark");
         },
         "colour scheme"},
        {kWindowManager, "isPreventClose", {}, true, equals(false), "close allowed at start"},
    };
    for (const ChannelCase& c : cases) {
        const OrvantaChannelReply reply = call(c.channel, c.method, c.arguments);
        EXPECT_EQ(reply.ok, c.ok) << c.label << ": " << reply.errorMessage.toStdString();
        // Runs even when the line above has failed, so one run shows both the wrong outcome and
        // the wrong content.
        EXPECT_TRUE(c.check(reply)) << c.label << ": " << reply.value.toString().toStdString();
    }
}

TEST_F(NativeChannelsTest, MissingFacilitiesAnswerNotAvailable)
{
    using namespace OrvantaChannels;
    // Questions about a missing facility succeed with false or an empty list, so a caller can ask
    // without handling errors; only an attempt to use it fails with kNotAvailable. Location keeps
    // two matters apart: permission is whileInUse although the service is off.
    const QList<ChannelCase> cases = {
        // The lock screen asks both and shows no fingerprint key.
        {kLocalAuth, "isDeviceSupported", {}, true, equals(false), "biometric device"},
        {kLocalAuth, "canCheckBiometrics", {}, true, equals(false), "biometric check"},
        {kLocalAuth, "getAvailableBiometrics", {}, true, equals(QStringList()), "no biometrics"},
        {kLocalAuth,
         "authenticate",
         {{QStringLiteral("localizedReason"),
           QStringLiteral("Orvanta kilidini açmak için doğrula")}},
         false,
         failsWith(kNotAvailable),
         "check refused"},
        // The dictated entry: recogniser not available, so typing is offered.
        {kSpeech, "initialize", {}, true, equals(false), "speech init"},
        {kSpeech, "locales", {}, true, equals(QStringList()), "no locales"},
        {kSpeech,
         "listen",
         {{QStringLiteral("localeId"), QStringLiteral("tr_TR")}},
         false,
         failsWith(kNotAvailable),
         "listen refused"},
        // The site report: "Cihazda konum servisi kapalı."
        {kLocation,
         "checkPermission",
         {},
         true,
         equals(QStringLiteral("whileInUse")),
         "location permission"},
        {kLocation, "isLocationServiceEnabled", {}, true, equals(false), "location service off"},
        {kLocation, "getCurrentPosition", {}, false, failsWith(kNotAvailable), "no position"},
    };
    for (const ChannelCase& c : cases) {
        const OrvantaChannelReply reply = call(c.channel, c.method, c.arguments);
        EXPECT_EQ(reply.ok, c.ok) << c.label;
        EXPECT_TRUE(c.check(reply)) << c.label;
        // The code serves the program; a refusal also has to bring a text.
        if (!reply.ok) {
            EXPECT_FALSE(reply.errorMessage.isEmpty()) << c.label;
        }
    }
}

TEST_F(NativeChannelsTest, UnknownMethodsAreRefusedOnEveryChannel)
{
    const QStringList names = m_registry.channelNames();
    // Stops the test here if the count is off; with an empty registry the loop would otherwise
    // pass without checking anything. A new channel has to raise this number.
    ASSERT_EQ(names.size(), 14);
    for (const QString& name : names) {
        const OrvantaChannelReply reply =
            m_registry.channel(name)->invoke(QStringLiteral("yokBoyleBirIslem"), {});
        EXPECT_FALSE(reply.ok) << name.toStdString();
        EXPECT_EQ(reply.errorCode, QString::fromLatin1(OrvantaChannels::kNotImplemented))
            << name.toStdString();
    }
}

TEST_F(NativeChannelsTest, UrlsGoToTheDesktop)
{
    // Has to live through both launches, so that the addresses end up in its list and not in a
    // browser or mail program.
    UrlRecorder recorder({QStringLiteral("https"), QStringLiteral("mailto")});
    for (const QString& address : {QStringLiteral("https://example.com/güncelleme"),
                                   QStringLiteral("mailto:ofis@example.com")}) {
        const OrvantaChannelReply reply =
            call(OrvantaChannels::kUrlLauncher, "launch", {{QStringLiteral("url"), address}});
        EXPECT_TRUE(reply.ok) << address.toStdString();
        EXPECT_EQ(reply.value, QVariant(true)) << address.toStdString();
    }
    ASSERT_EQ(recorder.urls().size(), 2);
    // Compared as QUrl and not as text, so the ü counts as the same whether written plainly or
    // percent-encoded.
    EXPECT_EQ(recorder.urls().at(0), QUrl(QStringLiteral("https://example.com/güncelleme")));
    EXPECT_EQ(recorder.urls().at(1).scheme(), QStringLiteral("mailto"));
}

TEST_F(NativeChannelsTest, OnlyWebAndMailAddressesLeaveTheProgram)
{
    // Every scheme that the desktop might hand to a program is caught, so that a refused
    // address that slipped through would show up here.
    UrlRecorder recorder({QStringLiteral("file"), QStringLiteral("smb"), QStringLiteral("ssh"),
                          QStringLiteral("javascript"), QStringLiteral("https")});
    struct Case {
        const char* label;
        const char* url;
    };
    const QList<Case> refused = {
        {"local file", "file:///home/kullanici/.local/share/applications/guncelle.desktop"},
        {"file without host form", "file:/usr/bin/xterm"},
        {"network share", "smb://sunucu/paylasim"},
        {"other program's scheme", "ssh://root@sunucu"},
        {"script", "javascript:alert(1)"},
        {"web scheme without host", "https:///version.json"},
        // A phone address holds a number, whatever the desktop can call.
        {"phone address with letters", "tel:0532abc"},
        {"phone address with a command", "tel:;xterm"},
        {"empty phone address", "tel:"},
    };
    for (const Case& c : refused) {
        const QVariantMap arguments{{QStringLiteral("url"), QString::fromUtf8(c.url)}};
        // The question is answered with false, while launch fails with an error. Both are checked
        // for each address, so a caller that skips canLaunch is refused just the same.
        EXPECT_EQ(call(OrvantaChannels::kUrlLauncher, "canLaunch", arguments).value,
                  QVariant(false))
            << c.label;
        const OrvantaChannelReply reply = call(OrvantaChannels::kUrlLauncher, "launch", arguments);
        EXPECT_FALSE(reply.ok) << c.label;
        EXPECT_EQ(reply.errorCode, QStringLiteral("bad_argument")) << c.label;
    }
    EXPECT_TRUE(recorder.urls().isEmpty());
}

TEST_F(NativeChannelsTest, TheApplicationsClientCallsThroughTheRegistry)
{
    // The pointer is shared by all NativeChannel objects and leads to a member of this fixture, so
    // it has to be cleared before the test ends.
    NativeChannel::setRegistry(&m_registry);
    const NativeChannel timezone(QString::fromLatin1(OrvantaChannels::kTimezone));
    EXPECT_TRUE(timezone.exists());
    EXPECT_EQ(timezone.call(QStringLiteral("getLocalTimezone")).toString(),
              QString::fromUtf8(QTimeZone::systemTimeZoneId()));

    const NativeChannel auth(QString::fromLatin1(OrvantaChannels::kLocalAuth));
    // Caught by hand because the code and the text of the error are examined, which EXPECT_THROW
    // does not allow.
    try {
        auth.call(QStringLiteral("authenticate"));
        ADD_FAILURE() << "a refused check must throw";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.code(), QString::fromLatin1(OrvantaChannels::kNotAvailable));
        EXPECT_TRUE(error.toString().startsWith(QStringLiteral("PlatformException: ")));
    }

    // An unknown name does no harm at construction; it shows on use. call() and setListener() then
    // throw StateError, while tryCall() puts the failure into its reply.
    const NativeChannel missing(QStringLiteral("yok"));
    EXPECT_FALSE(missing.exists());
    EXPECT_THROW(missing.call(QStringLiteral("x")), StateError);
    EXPECT_FALSE(missing.tryCall(QStringLiteral("x")).ok);
    EXPECT_THROW(missing.setListener({}), StateError);

    NativeChannel::setRegistry(nullptr);
    // The object made earlier notices the change, so the registry is looked up at each use and not
    // remembered from construction.
    EXPECT_FALSE(timezone.exists());
}
