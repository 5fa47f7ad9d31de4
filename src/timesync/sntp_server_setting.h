#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Where the time server is: the setting TimeSync/Host, written "host" or "host:port".
struct SntpServer
{
    QString host;
    std::uint16_t port = 123;

    friend bool operator==(const SntpServer&, const SntpServer&) = default;
};

inline constexpr std::uint16_t DefaultSntpPort = 123;
inline const QString DefaultSntpHost = QStringLiteral("pool.ntp.org");

// Reads the setting: blank gives pool.ntp.org; "host" gives port 123; "host:port" gives that port (decimal
// digits only, 1 to 65535). Outer spaces are ignored. Nothing when the text is malformed: an empty host, a bad
// port, a second ':' (IPv6 addresses are not supported) or a space inside.
std::optional<SntpServer> ParseSntpServer(QStringView setting);
