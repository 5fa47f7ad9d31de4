#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Openbox on a test X server, so that minimizing, stacking and placement behave as on a user's desktop.
class WindowManager
{
public:
    WindowManager() = default;
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Starts openbox on display and waits until it manages the screen. Empty on success, else what went wrong.
    QString Start(const QByteArray& display);
    // Ends the window manager started here, by its process id.
    void Stop();

private:
    QProcess process;
};

// Runs an X tool (xprop, xwininfo, xdotool) on the display of $DISPLAY; its standard output, or nothing when it
// could not run or failed.
QString RunXTool(const QString& tool, const QStringList& arguments);

// The window ids of the window manager's _NET_CLIENT_LIST_STACKING on $DISPLAY, bottom first.
QStringList StackingOrder();
