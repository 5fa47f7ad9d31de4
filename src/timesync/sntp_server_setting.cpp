/*
 * Reads the server setting, written "host" or "host:port", into an SntpServer. Blank text gives
 * the default server. Any malformed part yields nothing rather than a partial result.
 */
#include "timesync/sntp_server_setting.h"

namespace {

// Decimal digits only, whatever the locale: no sign, no spaces, no thousands separators.
std::optional<std::uint16_t> ParsePort(QStringView text)
{
    // More than five characters is rejected before the loop, so the value stays at most 99999 and
    // cannot overflow.
    if (text.isEmpty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    // "0" and "65536" are rejected, while "00123" is accepted as 123.
    if (value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool HasSpace(QStringView text)
{
    for (const QChar c : text) {
        if (c.isSpace()) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<SntpServer> ParseSntpServer(QStringView setting)
{
    const QStringView text = setting.trimmed();
    if (text.isEmpty()) {
        return SntpServer { DefaultSntpHost, DefaultSntpPort };
    }
    // Only the first colon splits the text. Any later colon lands in the port and fails the digit
    // check, so "a:b:1" yields nothing, and so does "::1", whose host is empty.
    const qsizetype colon = text.indexOf(u':');
    const QStringView host = colon < 0 ? text : text.left(colon);
    // Outer spaces are already trimmed, so only an inner space such as "my host" is caught here.
    if (host.isEmpty() || HasSpace(host)) {
        return std::nullopt;
    }
    if (colon < 0) {
        return SntpServer { host.toString(), DefaultSntpPort };
    }
    const auto port = ParsePort(text.mid(colon + 1));
    if (!port) {
        return std::nullopt;
    }
    return SntpServer { host.toString(), *port };
}
