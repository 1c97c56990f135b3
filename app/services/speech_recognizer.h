#pragma once

#include <QString>

#include <functional>
#include <memory>

// Dictation: the microphone permission and the platform's recogniser, behind one seam so that
// tests can script what is heard. Screens never see a channel's name.
class SpeechRecognizer {
public:
    using TextHandler = std::function<void(const QString& text)>;
    // Every result, interim or final, carries all words recognised so far.
    using ResultHandler = std::function<void(const QString& words, bool final)>;

    virtual ~SpeechRecognizer() = default;

    // Asks for the microphone; true when it may be used.
    virtual bool requestMicrophone() = 0;
    // Prepares the recogniser; true when this machine can listen. Recognition errors and the
    // status ("listening", "notListening", "done") arrive through the handlers until
    // release().
    virtual bool initialize(TextHandler onError, TextHandler onStatus) = 0;
    // Starts listening in the locale ("tr_TR"); a refusal arrives as an error.
    virtual void listen(const QString& localeId, ResultHandler onResult) = 0;
    virtual void stop() = 0;
    // Drops every handler: nothing more arrives for the screen that initialised it.
    virtual void release() = 0;

    // The current recogniser; the host's speech channel unless one was installed.
    static SpeechRecognizer& instance();
    // Installs a recogniser; null puts back the host's channel.
    static void setInstance(std::unique_ptr<SpeechRecognizer> recognizer);
};

// The recogniser behind the host's "speech_to_text" channel and the microphone permission of
// its "permissions" channel. A host without a speech channel cannot listen; one without a
// permissions channel has nothing to ask.
class ChannelSpeechRecognizer : public SpeechRecognizer {
public:
    ~ChannelSpeechRecognizer() override;

    bool requestMicrophone() override;
    bool initialize(TextHandler onError, TextHandler onStatus) override;
    void listen(const QString& localeId, ResultHandler onResult) override;
    void stop() override;
    void release() override;

private:
    TextHandler m_onError;
    TextHandler m_onStatus;
    ResultHandler m_onResult;
    bool m_listening = false;
    // The channel's listener is ours.
    bool m_attached = false;
};
