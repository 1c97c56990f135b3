#include <QCoroTask>

#include "host_fixture.h"
#include "data/task_result.h"
#include "services/location_service.h"
#include "services/native_channel.h"
#include "services/speech_recognizer.h"
#include "utils/app_error.h"

namespace {

// The application's dictation and position facades over the host's own plug-ins: this desktop
// grants the microphone but has no recogniser, and has no location provider.
class PlatformFacadesTest : public HostFixture {
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        NativeChannel::setRegistry(&m_registry);
    }
    void TearDown() override
    {
        NativeChannel::setRegistry(nullptr);
        HostFixture::TearDown();
    }
};

TEST_F(PlatformFacadesTest, DictationIsAllowedButNotAvailable)
{
    ChannelSpeechRecognizer speech;
    EXPECT_TRUE(speech.requestMicrophone());
    QStringList errors;
    QStringList statuses;
    EXPECT_FALSE(speech.initialize([&](const QString& e) { errors.append(e); },
                                   [&](const QString& s) { statuses.append(s); }));
    // Asked anyway, listening is refused as the recogniser's error and ends at once.
    speech.listen(QStringLiteral("tr_TR"), [](const QString&, bool) {});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().isEmpty());
    EXPECT_EQ(statuses, QStringList{QStringLiteral("notListening")});
    speech.release();
}

TEST_F(PlatformFacadesTest, ThePositionServiceIsSwitchedOff)
{
    ChannelLocationService location;
    EXPECT_TRUE(LocationService::isGranted(location.checkPermission()));
    EXPECT_TRUE(LocationService::isGranted(location.requestPermission()));
    EXPECT_FALSE(location.isServiceEnabled());
    const QString failure = failureOf(location.currentPosition());
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_NE(failure, QStringLiteral("<other failure>"));
}

}  // namespace
