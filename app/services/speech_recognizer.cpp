/*
 * Runs dictation over the host's native channels and holds the recogniser that the whole program
 * shares. initialize hooks one listener to the speech channel, listen adds the result handler, and
 * the listener passes each known event to the handler stored for it. m_listening follows both the
 * calls and the status events, so stop calls the host only while it is set. The listener captures
 * this, which is why the destructor runs release.
 */
#include "services/speech_recognizer.h"

#include <QVariantMap>

#include "app_entry.h"
#include "services/native_channel.h"

namespace {

const QString kMicrophone = QStringLiteral("microphone");
const QString kGranted = QStringLiteral("granted");
const QString kNotListening = QStringLiteral("notListening");

std::unique_ptr<SpeechRecognizer>& current()
{
    static std::unique_ptr<SpeechRecognizer> recognizer;
    return recognizer;
}

NativeChannel speechChannel()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kSpeech));
}

}  // namespace

SpeechRecognizer& SpeechRecognizer::instance()
{
    auto& recognizer = current();
    if (!recognizer) {
        recognizer = std::make_unique<ChannelSpeechRecognizer>();
    }
    return *recognizer;
}

void SpeechRecognizer::setInstance(std::unique_ptr<SpeechRecognizer> recognizer)
{
    // The recogniser held before is destroyed here, so a reference from instance() must not be
    // kept across this call.
    current() = std::move(recognizer);
}

ChannelSpeechRecognizer::~ChannelSpeechRecognizer()
{
    release();
}

bool ChannelSpeechRecognizer::requestMicrophone()
{
    const NativeChannel permissions(QString::fromLatin1(OrvantaChannels::kPermissions));
    if (!permissions.exists()) {
        return true;
    }
    const OrvantaChannelReply reply =
        permissions.tryCall(QStringLiteral("requestPermissions"),
                            {{QStringLiteral("permissions"), QStringList{kMicrophone}}});
    // A failed call, a missing entry and any answer other than granted all count as no permission.
    return reply.ok && reply.value.toMap().value(kMicrophone).toString() == kGranted;
}

bool ChannelSpeechRecognizer::initialize(TextHandler onError, TextHandler onStatus)
{
    // Handlers and listener are in place before the host is asked to initialise, so an event
    // raised during that call already arrives.
    m_onError = std::move(onError);
    m_onStatus = std::move(onStatus);
    const NativeChannel channel = speechChannel();
    if (!channel.exists()) {
        return false;
    }
    // Set whatever the host answers below: the listener stays attached even when this method
    // returns false, and release has to take it off.
    m_attached = true;
    channel.setListener([this](const QString& event, const QVariantMap& arguments) {
        if (event == QStringLiteral("status")) {
            const QString status = arguments.value(QStringLiteral("status")).toString();
            // Either status ends the listening. The flag changes before the handler runs, so a
            // handler that starts listening again does not have its new state overwritten.
            if (status == kNotListening || status == QStringLiteral("done")) {
                m_listening = false;
            }
            if (m_onStatus) {
                m_onStatus(status);
            }
        } else if (event == QStringLiteral("error")) {
            if (m_onError) {
                m_onError(arguments.value(QStringLiteral("errorMsg")).toString());
            }
        } else if (event == QStringLiteral("result")) {
            if (m_onResult) {
                m_onResult(arguments.value(QStringLiteral("recognizedWords")).toString(),
                           arguments.value(QStringLiteral("finalResult")).toBool());
            }
        }
    });
    const OrvantaChannelReply reply = channel.tryCall(QStringLiteral("initialize"));
    return reply.ok && reply.value.toBool();
}

void ChannelSpeechRecognizer::listen(const QString& localeId, ResultHandler onResult)
{
    // Stored before the call, so a result that comes in during it finds its handler.
    m_onResult = std::move(onResult);
    const OrvantaChannelReply reply =
        speechChannel().tryCall(QStringLiteral("listen"), {{QStringLiteral("localeId"), localeId}});
    m_listening = reply.ok;
    if (!reply.ok) {
        // The refusal is the recogniser's error, and it is not listening.
        if (m_onError) {
            m_onError(reply.errorMessage);
        }
        if (m_onStatus) {
            m_onStatus(kNotListening);
        }
    }
}

void ChannelSpeechRecognizer::stop()
{
    if (m_listening) {
        // Cleared before the call, so a handler that calls stop again meanwhile sends no second
        // request.
        m_listening = false;
        speechChannel().tryCall(QStringLiteral("stop"));
    }
}

void ChannelSpeechRecognizer::release()
{
    // Comes before the handlers go, so a status raised while stopping can still be delivered.
    stop();
    m_onError = {};
    m_onStatus = {};
    m_onResult = {};
    // A second release finds the flag down and leaves the channel's listener alone.
    if (m_attached) {
        m_attached = false;
        const NativeChannel channel = speechChannel();
        if (channel.exists()) {
            channel.setListener({});
        }
    }
}
