#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the program's warnings (qWarning and worse) while it lives, instead of printing
// them. One at a time.
class WarningLog {
public:
    WarningLog()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&WarningLog::capture);
    }
    ~WarningLog() { qInstallMessageHandler(s_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    const QStringList& messages() const { return s_messages; }

private:
    static void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            s_messages.append(message);
        }
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
};
