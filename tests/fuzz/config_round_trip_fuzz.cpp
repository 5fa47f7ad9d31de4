// The loader and the writer of the configuration document under libFuzzer (see CMakeLists.txt here): bytes that
// load must be written so that they load again and are written the same way once more.
#include "round_trip_property.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<std::string> broken = RoundTripBreak(bytes)) {
        std::fprintf(stderr, "%s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
