#pragma once

#include "platform/udp_socket.h"

// A POSIX datagram socket (AF_INET), opened at the first Send and closed by the destructor. Names are resolved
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

    int m_fd = -1;
};
