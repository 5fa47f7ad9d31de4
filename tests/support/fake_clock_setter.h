#pragma once

#include "platform/clock_setter.h"

#include <vector>

// Records what it was asked to set and answers as told; no clock is touched.
class FakeClockSetter final : public ClockSetter
{
public:
    bool SetUtc(std::int64_t unixMicroseconds, QString& why) override
    {
        calls.push_back(unixMicroseconds);
        if (!succeed) {
            why = refusal;
        }
        return succeed;
    }

    bool succeed = true;
    QString refusal = QStringLiteral("No right to change the time.");
    std::vector<std::int64_t> calls;
};
