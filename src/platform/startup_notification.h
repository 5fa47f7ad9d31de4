#pragma once

#include <QByteArray>
#include <QtGlobal>

// The X11 startup notification of a later start that asked the running instance to show its window (the id is
// checked by the caller). SetStartupId gives the window the launch's id before it is shown, so the window manager
// judges the activation by the time of the launch rather than of the instance's last input; EndStartupNotification
// ends the launcher's feedback (a busy pointer, a spinning entry) once the window is shown. Both use a connection
// of their own to the display in DISPLAY and return false without one.
bool SetStartupId(quint64 window, const QByteArray& id);
bool EndStartupNotification(const QByteArray& id);

// The text of the "remove" message for id, with the quoting the protocol asks for.
QByteArray StartupRemoveMessage(const QByteArray& id);
