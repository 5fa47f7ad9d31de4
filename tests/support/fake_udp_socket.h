#pragma once

#include "fake_clock.h"
#include "platform/udp_socket.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

// A scripted network on a fake clock. Names resolve from hosts; every Send is recorded and handed to answer,
// whose datagrams queue up for Receive, each arriving delayMs after the one before (or after the send). A wait
// moves the fake clock on to the next arrival, or by the whole timeout when none comes in time: no sleeping.
class FakeUdpSocket final : public UdpSocket
{
public:
    struct Datagram
    {
        UdpEndpoint from;
        std::vector<std::uint8_t> bytes;
        std::uint32_t delayMs = 0;
    };
    using Answer = std::function<std::vector<Datagram>(const UdpEndpoint& to, std::span<const std::uint8_t> sent)>;

    explicit FakeUdpSocket(FakeClock& fakeClock)
        : clock(fakeClock)
    { }

    std::uint32_t Resolve(const QString& host) override
    {
        ++resolved;
        const auto found = hosts.find(host);
        if (found == hosts.end()) {
            throw std::runtime_error("no such host");
        }
        return found->second;
    }

    void Send(const UdpEndpoint& to, std::span<const std::uint8_t> datagram) override
    {
        sent.push_back({ to, { datagram.begin(), datagram.end() } });
        if (answer) {
            std::ranges::move(answer(to, datagram), std::back_inserter(incoming));
        }
    }

    bool WaitReadable(int timeoutMs) override
    {
        waits.push_back(timeoutMs);
        const auto timeout = static_cast<std::uint32_t>(timeoutMs);
        if (incoming.empty() || incoming.front().delayMs > timeout) {
            clock.Advance(timeout);
            if (!incoming.empty()) {
                incoming.front().delayMs -= timeout;
            }
            return false;
        }
        clock.Advance(incoming.front().delayMs);
        incoming.front().delayMs = 0;
        return true;
    }

    std::optional<std::size_t> Receive(std::span<std::uint8_t> buffer, UdpEndpoint& from) override
    {
        if (incoming.empty()) {
            return std::nullopt;
        }
        const Datagram next = std::move(incoming.front());
        incoming.pop_front();
        const std::size_t kept = std::min(buffer.size(), next.bytes.size());
        std::copy_n(next.bytes.begin(), kept, buffer.begin());
        from = next.from;
        return kept;
    }

    FakeClock& clock;
    std::map<QString, std::uint32_t> hosts;
    Answer answer;
    std::deque<Datagram> incoming;
    std::vector<Datagram> sent; // from is where the datagram went
    std::vector<int> waits;
    int resolved = 0;
};
