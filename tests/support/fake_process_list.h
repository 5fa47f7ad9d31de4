#pragma once

#include "platform/process_list.h"

#include <string>
#include <vector>

// Running programs set by the test; counts the scans.
class FakeProcessList final : public ProcessList
{
public:
    bool Scan(std::vector<std::string>& out) override
    {
        ++scans;
        out.clear();
        if (fails) {
            return false;
        }
        out = names;
        return true;
    }

    std::vector<std::string> names;
    bool fails = false;
    int scans = 0;
};
