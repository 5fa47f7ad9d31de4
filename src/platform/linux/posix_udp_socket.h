#pragma once

#include "platform/udp_socket.h"

// A POSIX datagram socket (AF_INET), opened at the first Send and closed by the destructor. ICMP errors reach
// it (IP_RECVERR), so a closed port on the server is an error rather than a silent timeout. Names are resolved
// with getaddrinfo; names under the reserved top-level domain "invalid" fail at once (RFC 6761 section 6.4).
class PosixUdpSocket final : public UdpSocket
{
public:
    PosixUdpSocket() = default;
    ~PosixUdpSocket() override;
    PosixUdpSocket(const PosixUdpSocket&) = delete;
    PosixUdpSocket& operator=(const PosixUdpSocket&) = delete;

    std::uint32_t Resolve(const QString& host) override;
    void Send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram) override;
    bool WaitReadable(int timeoutMs) override;
    std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, UdpEndpoint& from) override;

private:
    void Open();
    // Empties the queue of ICMP errors that IP_RECVERR keeps; the first error's code, or 0.
    int TakeQueuedError();

    int m_fd = -1;
};
