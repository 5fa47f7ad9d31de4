#pragma once

#include "timesync/sntp_server_setting.h"

#include <QString>

// What the synchronization worker needs from the time server and the machine: one SNTP exchange, and setting the
// system clock. Both run on the worker thread, one at a time.
class TimeServer
{
public:
    virtual ~TimeServer() = default;

    // One exchange with server: its transmit time as a local date-time (days since 30 December 1899), or 0 when
    // no usable reply came within the reply timeout. Throws std::runtime_error when the host cannot be resolved
    // or the socket fails.
    virtual double QueryServerTime(const SntpServer& server) = 0;

    // Sets the system clock to the local date-time t. False when the system refuses; why then says the reason
    // in words a user understands (no right to change the time, automatic synchronization is on, ...).
    virtual bool SetClock(double t, QString& why) = 0;
};
