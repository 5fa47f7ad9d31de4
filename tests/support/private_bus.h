#pragma once

#include <QProcess>
#include <QString>

// A private D-Bus message bus for tests: dbus-daemon with the session configuration, on a socket of its own. The
// destructor ends it.
class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Returns an empty string on success, otherwise what went wrong.
    QString Start();
    QString Address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};
