#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

// An IPv4 address and port, both in host byte order.
struct UdpEndpoint
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    friend bool operator==(const UdpEndpoint&, const UdpEndpoint&) = default;
};

// One IPv4 datagram socket, opened at the first Send and kept open until the object is destroyed; the system
// picks the local port. Errors are thrown as std::runtime_error with a text for the user. Use from one thread.
class UdpSocket
{
public:
    virtual ~UdpSocket() = default;

    // The IPv4 address of a host name or dotted address. Throws when it cannot be resolved.
    virtual std::uint32_t Resolve(const QString& host) = 0;
    // Sends one datagram. Throws on a socket error.
    virtual void Send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram) = 0;
    // Waits up to timeoutMs for a datagram to read. False when none came (also when a signal cut the wait short).
    // Throws when the network reported an error for what was sent, e.g. nothing listens on the server's port.
    virtual bool WaitReadable(int timeoutMs) = 0;
    // Reads one waiting datagram without blocking: at most buffer.size() bytes are kept (the rest of a longer
    // datagram is dropped) and their count returned, with the sender in from. Nothing when no datagram is
    // waiting. Throws on a socket error.
    virtual std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, UdpEndpoint& from) = 0;
};

// The backend of this platform.
std::unique_ptr<UdpSocket> CreateUdpSocket();
