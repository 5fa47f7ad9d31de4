#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Ends a process the tests started: asked first, then killed if it does not end.
void EndStartedProcess(QProcess& process);

// A private X server for tests: Xvfb picks a free display number itself and tells us which.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Returns an empty string on success, otherwise what went wrong.
    QString Start();
    // Ends the server started here, by its process id.
    void Stop();

    // The value for $DISPLAY, such as ":7".
    QByteArray Display() const { return display; }

private:
    QProcess process;
    QByteArray display;
};
