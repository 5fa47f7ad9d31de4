#include "platform/linux/x11_activity_monitor.h"

#include "platform/linux/screenless_platform.h"

#include <QPointer>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <array>
#include <memory>
#include <optional>

namespace {

// Raw events reach clients from XInput 2.0 on; asking for 2.2 lets a newer server deliver them during grabs.
bool HasXInput2(Display* display, int* opcode)
{
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", opcode, &event, &error)) {
        return false;
    }
    int major = 2;
    int minor = 2;
    return XIQueryVersion(display, &major, &minor) == Success && major >= 2;
}

} // namespace

struct X11ActivityMonitor::Impl
{
    std::optional<QByteArray> displayName; // $DISPLAY when created; nothing without one or on a screenless platform
    std::optional<bool> supported; // known once the display was tried
    Display* display = nullptr; // open only while hooked, and during the first IsSupported()
    int xiOpcode = 0;
    bool hooked = false;
    std::function<void(int)> report;
    std::unique_ptr<QSocketNotifier> notifier; // reset before the connection closes

    // Opens the connection when the display can be watched; false when it cannot.
    bool Open()
    {
        if (display) {
            return true;
        }
        if (supported == false || !displayName) {
            supported = false;
            return false;
        }
        display = XOpenDisplay(displayName->constData());
        if (display && !HasXInput2(display, &xiOpcode)) {
            XCloseDisplay(display);
            display = nullptr;
        }
        supported = display != nullptr;
        if (!display) {
            return false;
        }
        notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
        notifier->setEnabled(false);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [this] { OnReadable(); });
        return true;
    }

    void Close()
    {
        notifier.reset();
        if (display) {
            XCloseDisplay(display);
            display = nullptr;
        }
    }

    void Select(bool on)
    {
        std::array<unsigned char, XIMaskLen(XI_LASTEVENT)> bits {};
        if (on) {
            XISetMask(bits.data(), XI_RawMotion);
            XISetMask(bits.data(), XI_RawButtonPress);
            XISetMask(bits.data(), XI_RawKeyPress);
        }
        XIEventMask mask;
        mask.deviceid = XIAllMasterDevices;
        mask.mask_len = static_cast<int>(bits.size());
        mask.mask = bits.data();
        XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
        // Round trip, so the server has applied the selection when we return.
        XSync(display, False);
    }

    // Reads everything waiting and returns which kinds of input it held, as bits 1 << kind.
    unsigned Drain()
    {
        unsigned seen = 0;
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            XGenericEventCookie* cookie = &event.xcookie;
            if (cookie->type != GenericEvent || cookie->extension != xiOpcode) {
                continue;
            }
            if (XGetEventData(display, cookie)) {
                switch (cookie->evtype) {
                case XI_RawMotion:
                case XI_RawButtonPress:
                    seen |= 1u << Mouse;
                    break;
                case XI_RawKeyPress:
                    seen |= 1u << Keyboard;
                    break;
                default:
                    break;
                }
                XFreeEventData(display, cookie);
            }
        }
        return seen;
    }

    void OnReadable()
    {
        const unsigned seen = Drain();
        const QPointer<QSocketNotifier> alive(notifier.get());
        for (const int kind : { int(Mouse), int(Keyboard) }) {
            // A report may stop the monitor or even destroy it.
            if (!alive || !hooked) {
                return;
            }
            if ((seen & (1u << kind)) && report) {
                report(kind);
            }
        }
    }
};

// The display is only named here; the connection is opened when input is first to be watched, so a program whose
// work timers never ask for input never has it (nor the server's stream of raw events).
X11ActivityMonitor::X11ActivityMonitor()
    : d(std::make_unique<Impl>())
{
    const QByteArray display = qgetenv("DISPLAY");
    if (!RunsWithoutScreen() && !display.isEmpty()) {
        d->displayName = display;
    }
}

X11ActivityMonitor::~X11ActivityMonitor()
{
    d->Close();
}

void X11ActivityMonitor::SetMainWindow(std::function<void(int kind)> report)
{
    d->report = std::move(report);
}

void X11ActivityMonitor::SetHook()
{
    if (d->hooked || !d->Open()) {
        return;
    }
    d->hooked = true;
    d->Select(true);
    d->notifier->setEnabled(true);
    // Xlib may have queued events while it waited for the reply; the socket no longer shows them.
    if (XQLength(d->display) > 0) {
        QMetaObject::invokeMethod(
            d->notifier.get(), [impl = d.get()] { impl->OnReadable(); }, Qt::QueuedConnection);
    }
}

void X11ActivityMonitor::UnsetHook()
{
    if (!d->hooked) {
        return;
    }
    d->hooked = false;
    // Closing the connection ends the selection and drops whatever arrived before it, unreported; it is opened
    // again by the next SetHook().
    d->Close();
}

bool X11ActivityMonitor::IsSupported() const
{
    if (!d->supported && d->Open() && !d->hooked) {
        d->Close();
    }
    return d->supported.value_or(false);
}
