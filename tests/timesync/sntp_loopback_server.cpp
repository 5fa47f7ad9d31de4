/*
 * Runs a scripted UDP responder on its own thread. Serve binds three loopback sockets, records the
 * bound port or an error, and then fulfils the promise the constructor waits on. After that it
 * loops: it takes each request from the main socket, records the sender's port under m_lock, and
 * sends every datagram the script returns from the socket the script names. The destructor raises
 * the atomic stop flag and joins the thread, and the loop sees the flag within one poll.
 */
#include "sntp_loopback_server.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QThread>
#include <QUdpSocket>

namespace {

// Longest wait for a request, in milliseconds, so m_stop is checked at least this often and the
// destructor's join returns soon after.
constexpr int PollMs = 20;

QByteArray ToBytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

std::vector<std::uint8_t> FromBytes(const QByteArray& bytes)
{
    return { bytes.begin(), bytes.end() };
}

} // namespace

LoopbackSntpServer::LoopbackSntpServer(ReplyScript script)
    : m_script(std::move(script))
{
    // Qt takes the first thread that uses it for the program's main thread: let that be this one, not the server's.
    QThread::currentThread();
    std::promise<void> ready;
    std::future<void> bound = ready.get_future();
    // Capturing ready by reference is sound only because the next line blocks until Serve calls
    // set_value, which it does on both the failure and the success path.
    m_thread = std::thread([this, &ready] { Serve(ready); });
    bound.wait();
}

LoopbackSntpServer::~LoopbackSntpServer()
{
    m_stop = true;
    m_thread.join();
}

std::vector<std::uint16_t> LoopbackSntpServer::ClientPorts() const
{
    const std::lock_guard lock(m_lock);
    return m_clientPorts;
}

void LoopbackSntpServer::Serve(std::promise<void>& ready)
{
    QUdpSocket server;
    QUdpSocket otherPort;
    QUdpSocket otherAddress;
    const QHostAddress loopback(QHostAddress::LocalHost);
    for (QUdpSocket* socket : { &server, &otherPort, &otherAddress }) {
        socket->setProxy(QNetworkProxy::NoProxy); // no look-up of the system's proxy for a loopback server
    }
    if (!server.bind(loopback, 0) || !otherPort.bind(loopback, 0)
        || !otherAddress.bind(QHostAddress(QStringLiteral("127.0.0.2")), server.localPort())) {
        m_error = QStringLiteral("cannot bind on the loopback: ") + server.errorString() + u' '
            + otherAddress.errorString();
        ready.set_value();
        return;
    }
    // Written before set_value, so the waiting constructor sees the final port.
    m_port = server.localPort();
    ready.set_value();

    while (!m_stop) {
        if (!server.hasPendingDatagrams() && !server.waitForReadyRead(PollMs)) {
            continue;
        }
        const QNetworkDatagram request = server.receiveDatagram();
        {
            const std::lock_guard lock(m_lock);
            // Recorded before the script runs, so a silent script still leaves the request visible
            // in ClientPorts.
            m_clientPorts.push_back(static_cast<std::uint16_t>(request.senderPort()));
        }
        const auto requestBytes = FromBytes(request.data());
        for (const ScriptedDatagram& datagram : m_script(requestBytes)) {
            QUdpSocket& from = datagram.sender == ScriptedDatagram::Sender::Server ? server
                : datagram.sender == ScriptedDatagram::Sender::OtherPort           ? otherPort
                                                                                   : otherAddress;
            // Every scripted datagram goes back to the request's source address and port, in the
            // order the script lists them.
            from.writeDatagram(ToBytes(datagram.bytes), request.senderAddress(), request.senderPort());
        }
    }
}
