#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QMainWindow;

// The contract between the host program and the application library it loads. It is
// header-only: the host links nothing of the application and the application nothing of
// the host, so everything that crosses is a plain value, an abstract class or a function.

// The answer of a native channel call: a value, or a failure with a code and a message.
struct OrvantaChannelReply {
    bool ok = true;
    QVariant value;
    QString errorCode;
    QString errorMessage;

    static OrvantaChannelReply success(QVariant value = {})
    {
        OrvantaChannelReply reply;
        reply.value = std::move(value);
        return reply;
    }
    static OrvantaChannelReply failure(QString code, QString message)
    {
        OrvantaChannelReply reply;
        reply.ok = false;
        reply.errorCode = std::move(code);
        reply.errorMessage = std::move(message);
        return reply;
    }
};

// Receives the events that a channel reports on its own (a tray click, a close request).
using OrvantaChannelListener =
    std::function<void(const QString& event, const QVariantMap& arguments)>;

// One native plug-in of the host, reached by its channel name. Calls run on the UI thread
// and return when the platform has answered (a modal dialog runs its own event loop).
class OrvantaNativeChannel {
public:
    virtual ~OrvantaNativeChannel() = default;
    virtual QString name() const = 0;
    virtual OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) = 0;
    // Replaces the channel's one listener; an empty function removes it.
    virtual void setListener(OrvantaChannelListener listener) = 0;
};

// The host's channels, by name, in the order they were registered.
class OrvantaChannelRegistry {
public:
    virtual ~OrvantaChannelRegistry() = default;
    virtual OrvantaNativeChannel* channel(const QString& name) const = 0;
    virtual QStringList channelNames() const = 0;
};

// Channel names of the host's plug-ins, in registration order.
namespace OrvantaChannels {
inline constexpr const char* kFileDrop = "file_drop";
inline constexpr const char* kFileSelector = "file_selector";
inline constexpr const char* kSecureStorage = "secure_storage";
inline constexpr const char* kTimezone = "timezone";
inline constexpr const char* kLocation = "location";
inline constexpr const char* kLocalAuth = "local_auth";
inline constexpr const char* kPermissions = "permissions";
inline constexpr const char* kPrinting = "printing";
inline constexpr const char* kScreen = "screen";
inline constexpr const char* kShare = "share";
inline constexpr const char* kSpeech = "speech_to_text";
inline constexpr const char* kTray = "tray";
inline constexpr const char* kUrlLauncher = "url_launcher";
inline constexpr const char* kWindowManager = "window_manager";

// Failure code of a facility that this machine does not have.
inline constexpr const char* kNotAvailable = "not_available";
// Failure code of a method that a channel does not know.
inline constexpr const char* kNotImplemented = "not_implemented";
}  // namespace OrvantaChannels

struct OrvantaHostContext {
    int apiVersion = 2;
    // The program's one top-level window; hidden until the application has drawn into it.
    QMainWindow* window = nullptr;
    // The command-line arguments after the program name, in order.
    QStringList arguments;
    // The host's native plug-ins; lives as long as the window.
    OrvantaChannelRegistry* channels = nullptr;
    // Called by the application once the window's content is in place: the host draws it
    // once and then shows the window, so that no empty window is ever seen.
    std::function<void()> firstFrameReady;
};

// Returns 0 when the application is set up and the host may run its event loop.
using OrvantaEntryFunction = int (*)(OrvantaHostContext*);
inline constexpr const char* kOrvantaEntrySymbol = "orvantaMain";
inline constexpr int kOrvantaHostApiVersion = 2;
