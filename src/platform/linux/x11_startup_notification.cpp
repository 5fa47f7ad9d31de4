/*
 * Sets the startup id property on a window and sends the startup notification "remove" message,
 * each over a short-lived display connection of its own that DisplayPtr closes on every return
 * path. StartupRemoveMessage builds the message text. SendMessage splits that text, with its
 * ending NUL, into 20-byte client messages and sends them to the root window, naming a temporary
 * window as their sender.
 */
#include "platform/startup_notification.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <memory>

namespace {

struct DisplayCloser
{
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// The protocol's messages are 20-byte pieces of client messages to the root window.
constexpr int PieceLength = 20;

void SendMessage(Display* display, const QByteArray& text)
{
    const Window root = DefaultRootWindow(display);
    // The messages name a window of the sender's own, made for them; the window manager never maps it.
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    const Window sender = XCreateWindow(display, root, -100, -100, 1, 1, 0, CopyFromParent, CopyFromParent,
        CopyFromParent, CWOverrideRedirect, &attributes);
    const Atom begin = XInternAtom(display, "_NET_STARTUP_INFO_BEGIN", False);
    const Atom more = XInternAtom(display, "_NET_STARTUP_INFO", False);
    // The NUL marks where the text ends. For example, a 25-byte text becomes 26 bytes: a BEGIN
    // piece of 20 bytes, then a piece of 6 bytes whose other 14 bytes stay zero from the event's
    // value-initialization.
    QByteArray whole = text;
    whole.append('\0');
    for (qsizetype at = 0; at < whole.size(); at += PieceLength) {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.message_type = at == 0 ? begin : more;
        event.xclient.display = display;
        event.xclient.window = sender;
        event.xclient.format = 8;
        const qsizetype length = std::min<qsizetype>(PieceLength, whole.size() - at);
        std::copy_n(whole.constData() + at, length, event.xclient.data.b);
        // The messages go to the clients that select PropertyChangeMask on the root window.
        XSendEvent(display, root, False, PropertyChangeMask, &event);
    }
    XDestroyWindow(display, sender);
    // Waits until the server has handled every request, so the messages are out before the
    // caller's DisplayPtr closes the connection.
    XSync(display, False);
}

} // namespace

QByteArray StartupRemoveMessage(const QByteArray& id)
{
    QByteArray quoted;
    for (const char c : id) {
        // For example, the id a"b gives the message remove: ID="a\"b".
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    QByteArray message("remove: ID=\"");
    message.append(quoted).append('"');
    return message;
}

bool SetStartupId(quint64 window, const QByteArray& id)
{
    const DisplayPtr display(XOpenDisplay(nullptr));
    // A zero window is refused only after the open; DisplayPtr still closes the connection.
    if (!display || window == 0) {
        return false;
    }
    const Atom property = XInternAtom(display.get(), "_NET_STARTUP_ID", False);
    const Atom utf8 = XInternAtom(display.get(), "UTF8_STRING", False);
    XChangeProperty(display.get(), static_cast<Window>(window), property, utf8, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(id.constData()), static_cast<int>(id.size()));
    XSync(display.get(), False);
    return true;
}

bool EndStartupNotification(const QByteArray& id)
{
    const DisplayPtr display(XOpenDisplay(nullptr));
    if (!display) {
        return false;
    }
    SendMessage(display.get(), StartupRemoveMessage(id));
    return true;
}
