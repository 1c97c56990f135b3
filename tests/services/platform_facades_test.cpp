/*
 * Checks the speech and location services against channels that play the part of the platform.
 * Each test puts a fake channel into a registry, installs that registry for the whole process,
 * drives the service and takes the registry away again before it goes out of scope. Calls travel
 * from the service to invoke(), where they are recorded or answered from fields the test can
 * change; speech events travel back through the listener the service has set. The tests cover both
 * the translation of the channel's words and arguments and the behaviour without a channel.
 */
#include <QCoroTask>

#include <gtest/gtest.h>

#include "app_entry.h"
#include "data/task_result.h"
#include "services/location_service.h"
#include "services/native_channel.h"
#include "services/speech_recognizer.h"
#include "support/one_channel_registry.h"
#include "utils/app_error.h"

namespace {

// A recogniser of a machine that has one: it hears what the test says.
class HearingChannel : public OrvantaNativeChannel {
public:
    // Method names in the order they were invoked, so a test can also prove that a call was not
    // made.
    QStringList calls;
    QVariantMap lastArguments;
    // Empty until the service sets one and empty again once it lets go; the test reads it to see
    // whether the service is still attached.
    OrvantaChannelListener listener;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kSpeech); }
    void setListener(OrvantaChannelListener l) override { listener = std::move(l); }
    // Answers yes to whatever is asked, so starting up succeeds and the outcome depends only on
    // the events the test sends.
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        calls.append(method);
        lastArguments = arguments;
        return OrvantaChannelReply::success(true);
    }
    // Delivers the event directly, before returning, so the test can check the handlers' lists
    // without an event loop. Without a listener the event is dropped, which lets a test speak
    // after release.
    void say(const QString& event, const QVariantMap& arguments)
    {
        if (listener) {
            listener(event, arguments);
        }
    }
};

TEST(ChannelSpeechRecognizer, EventsReachTheHandlersUntilReleased)
{
    HearingChannel channel;
    OneChannelRegistry registry(&channel);
    // The registry is handed over by address and lives on this test's stack. The inner block makes
    // the recogniser go first, while the registry and the channel are still there.
    NativeChannel::setRegistry(&registry);
    {
        ChannelSpeechRecognizer speech;
        // This registry has no permissions channel: nothing to ask.
        EXPECT_TRUE(speech.requestMicrophone());
        QStringList errors;
        QStringList statuses;
        QStringList heard;
        // The handlers hold references to lists that are destroyed before the recogniser, as they
        // are declared after it. The release() below detaches the listener while they still exist.
        ASSERT_TRUE(speech.initialize([&](const QString& e) { errors.append(e); },
                                      [&](const QString& s) { statuses.append(s); }));
        speech.listen(QStringLiteral("tr_TR"), [&](const QString& words, bool final) {
            // The mark makes a final result visible in the list, so one comparison checks both the
            // words and the flag.
            heard.append(words + (final ? QStringLiteral("!") : QString()));
        });
        // Read right after listen(), before another call can replace the recorded arguments. The
        // locale name must arrive unchanged.
        EXPECT_EQ(channel.lastArguments.value(QStringLiteral("localeId")), QStringLiteral("tr_TR"));
        channel.say(QStringLiteral("result"),
                    {{QStringLiteral("recognizedWords"), QStringLiteral("Bugün")},
                     {QStringLiteral("finalResult"), false}});
        channel.say(QStringLiteral("result"),
                    {{QStringLiteral("recognizedWords"), QStringLiteral("Bugün 5 kişi")},
                     {QStringLiteral("finalResult"), true}});
        channel.say(QStringLiteral("error"),
                    {{QStringLiteral("errorMsg"), QStringLiteral("ağ yok")}});
        channel.say(QStringLiteral("status"), {{QStringLiteral("status"), QStringLiteral("done")}});
        // The partial result is passed on as well, not held back until the final one.
        EXPECT_EQ(heard, (QStringList{QStringLiteral("Bugün"), QStringLiteral("Bugün 5 kişi!")}));
        EXPECT_EQ(errors, QStringList{QStringLiteral("ağ yok")});
        EXPECT_EQ(statuses, QStringList{QStringLiteral("done")});
        // Stopped after "done": nothing more is sent.
        speech.stop();
        EXPECT_FALSE(channel.calls.contains(QStringLiteral("stop")));

        speech.release();
        // Checked on the channel's side: release() must take the listener away, so the late result
        // below reaches no handler and the list stays at two.
        EXPECT_FALSE(channel.listener);
        channel.say(QStringLiteral("result"),
                    {{QStringLiteral("recognizedWords"), QStringLiteral("geç")}});
        EXPECT_EQ(heard.size(), 2);
    }
    // The next test would otherwise find a pointer to a registry that no longer exists.
    NativeChannel::setRegistry(nullptr);
}

TEST(ChannelSpeechRecognizer, WithoutAChannelNothingListens)
{
    NativeChannel::setRegistry(nullptr);
    ChannelSpeechRecognizer speech;
    // Having no channel is an ordinary answer, false, not an exception. The handlers are empty, so
    // nothing may be reported through them either.
    EXPECT_FALSE(speech.initialize({}, {}));
}

// A machine with a location provider.
class PlacedChannel : public OrvantaNativeChannel {
public:
    // Public and changeable, so one channel can give a different answer before each call.
    QString permission = QStringLiteral("whileInUse");
    QVariantMap position{{QStringLiteral("latitude"), 41.0082},
                         {QStringLiteral("longitude"), 28.9784}};

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kLocation); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap&) override
    {
        // Checking and requesting give the same word, so both paths of the service can be tested
        // with one field.
        if (method == QStringLiteral("checkPermission") ||
            method == QStringLiteral("requestPermission")) {
            return OrvantaChannelReply::success(permission);
        }
        if (method == QStringLiteral("isLocationServiceEnabled")) {
            return OrvantaChannelReply::success(true);
        }
        // Any other method is answered with the position, whatever its name.
        return OrvantaChannelReply::success(position);
    }
};

TEST(ChannelLocationService, ThePositionAndThePermissionWordsAreRead)
{
    PlacedChannel channel;
    OneChannelRegistry registry(&channel);
    NativeChannel::setRegistry(&registry);
    ChannelLocationService location;
    EXPECT_EQ(location.checkPermission(), LocationService::Permission::whileInUse);
    // The position comes from a coroutine; waitFor blocks the test until it has finished and hands
    // back its value.
    const LocationService::Position at = QCoro::waitFor(location.currentPosition());
    EXPECT_EQ(at.latitude, 41.0082);
    EXPECT_EQ(at.longitude, 28.9784);

    struct Case {
        const char* word;
        LocationService::Permission permission;
    };
    // The words are those of the channel. One that says the permission cannot be determined counts
    // as denied, so the service reports no permission it is unsure of.
    const Case cases[] = {{"always", LocationService::Permission::always},
                          {"deniedForever", LocationService::Permission::deniedForever},
                          {"denied", LocationService::Permission::denied},
                          {"unableToDetermine", LocationService::Permission::denied}};
    for (const Case& c : cases) {
        channel.permission = QString::fromLatin1(c.word);
        EXPECT_EQ(location.requestPermission(), c.permission) << c.word;
    }
    // The latitude is a word instead of a number and the longitude is absent. The service must
    // fail with its own message rather than return a position of zeros.
    channel.position = {{QStringLiteral("latitude"), QStringLiteral("kuzey")}};
    EXPECT_EQ(failureOf(location.currentPosition()), QStringLiteral("Konum bilgisi okunamadı."));
    NativeChannel::setRegistry(nullptr);
}

}  // namespace
