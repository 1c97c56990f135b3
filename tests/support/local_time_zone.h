#pragma once

#include <QByteArray>

#include <ctime>

// Sets the process's local time zone (TZ) for the lifetime of the object.
class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone)
        : m_old(qgetenv("TZ")), m_hadOld(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (m_hadOld) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};
