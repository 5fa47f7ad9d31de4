/*
 * Implements UdpSocket over one IPv4 datagram descriptor, m_fd. Send must come first: until it has
 * opened the socket, WaitReadable returns false and Receive returns nullopt. Errors that ICMP
 * reports are taken from the socket's error queue by TakeQueuedError and thrown as runtime_error,
 * as are failures of the system calls. Addresses and ports cross the interface in host byte order
 * and are swapped in ToSockaddr and Receive.
 */
#include "platform/linux/posix_udp_socket.h"

#include <QUrl>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The message reads "what: strerror text", for example "Cannot open a network socket: Too many
// open files".
[[noreturn]] void ThrowSystemError(const char* what, int error)
{
    throw std::runtime_error(std::string(what) + ": " + std::strerror(error));
}

bool IsReservedInvalidName(const QString& host)
{
    // A trailing dot is dropped first, so "ntp.invalid." and "INVALID" both match, while
    // "invalidhost.org" does not.
    const QString name = host.endsWith(u'.') ? host.chopped(1) : host;
    return name.compare(u"invalid", Qt::CaseInsensitive) == 0 || name.endsWith(u".invalid", Qt::CaseInsensitive);
}

std::string ResolveFailure(const QString& host, const char* reason)
{
    return "Cannot resolve the time server \"" + host.toStdString() + "\": " + reason;
}

sockaddr_in ToSockaddr(const UdpEndpoint& endpoint)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

} // namespace

std::unique_ptr<UdpSocket> CreateUdpSocket()
{
    return std::make_unique<PosixUdpSocket>();
}

PosixUdpSocket::~PosixUdpSocket()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::uint32_t PosixUdpSocket::Resolve(const QString& host)
{
    if (host.isEmpty() || IsReservedInvalidName(host)) {
        throw std::runtime_error(ResolveFailure(host, "no such host"));
    }
    // toAce turns an internationalized name into its ASCII form; an empty result means Qt rejects
    // the name.
    const QByteArray name = QUrl::toAce(host);
    if (name.isEmpty()) {
        throw std::runtime_error(ResolveFailure(host, "not a host name"));
    }
    addrinfo hints {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // Only IPv4 is asked for, so a name that has only IPv6 addresses fails here.
    const int status = ::getaddrinfo(name.constData(), nullptr, &hints, &found);
    if (status != 0) {
        throw std::runtime_error(
            ResolveFailure(host, status == EAI_SYSTEM ? std::strerror(errno) : gai_strerror(status)));
    }
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> owner(found, &::freeaddrinfo);
    sockaddr_in address {};
    // Only the first address is used; with AF_INET, ai_addr points to a sockaddr_in.
    std::memcpy(&address, found->ai_addr, sizeof address);
    return ntohl(address.sin_addr.s_addr);
}

void PosixUdpSocket::Open()
{
    // Repeated calls reuse the open socket.
    if (m_fd >= 0) {
        return;
    }
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        ThrowSystemError("Cannot open a network socket", errno);
    }
    // Without it Linux keeps ICMP errors (a closed port, an unreachable host) from an unconnected socket.
    const int on = 1;
    ::setsockopt(m_fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);
}

int PosixUdpSocket::TakeQueuedError()
{
    int first = 0;
    // Reads queued errors until recvmsg fails, which with MSG_DONTWAIT happens as soon as the
    // queue is empty, so stale errors do not linger.
    for (;;) {
        char control[512];
        msghdr message {};
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(m_fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) {
            break;
        }
        // Once a first error is found, further headers are skipped, but the outer loop keeps
        // draining the queue.
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr && first == 0;
             header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_RECVERR) {
                sock_extended_err error {};
                std::memcpy(&error, CMSG_DATA(header), sizeof error);
                first = static_cast<int>(error.ee_errno);
            }
        }
    }
    int pending = 0;
    socklen_t size = sizeof pending;
    ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &pending, &size);
    return first != 0 ? first : pending;
}

void PosixUdpSocket::Send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram)
{
    Open();
    const sockaddr_in address = ToSockaddr(to);
    ssize_t sent = -1;
    do {
        sent = ::sendto(
            m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        ThrowSystemError("Cannot send to the time server", errno);
    }
}

bool PosixUdpSocket::WaitReadable(int timeoutMs)
{
    if (m_fd < 0) {
        return false;
    }
    pollfd watched { m_fd, POLLIN, 0 };
    // An interrupted poll gives -1 with EINTR, which falls through to return false, the same as a
    // timeout.
    const int ready = ::poll(&watched, 1, timeoutMs);
    if (ready < 0 && errno != EINTR) {
        ThrowSystemError("Cannot wait for the time server", errno);
    }
    // POLLERR with a queued error throws; if the queue turns out empty, the result depends only on
    // whether data is also readable.
    if (ready > 0 && (watched.revents & POLLERR) != 0) {
        const int error = TakeQueuedError();
        if (error != 0) {
            ThrowSystemError("The time server cannot be reached", error);
        }
        return (watched.revents & POLLIN) != 0;
    }
    return ready > 0;
}

std::optional<std::size_t> PosixUdpSocket::Receive(std::span<std::uint8_t> buffer, UdpEndpoint& from)
{
    if (m_fd < 0) {
        return std::nullopt;
    }
    sockaddr_in sender {};
    socklen_t senderSize = sizeof sender;
    // MSG_DONTWAIT keeps this from blocking when WaitReadable was skipped or the datagram was
    // already taken.
    const ssize_t received = ::recvfrom(
        m_fd, buffer.data(), buffer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (received < 0) {
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) {
            return std::nullopt;
        }
        // The queue is emptied so the same error does not raise POLLERR again at the next
        // WaitReadable.
        TakeQueuedError();
        ThrowSystemError("The time server cannot be reached", error);
    }
    from = { ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port) };
    return static_cast<std::size_t>(received);
}
