#include "platform/pointer_buttons.h"

#include <X11/Xlib.h>

namespace {

// Its own connection, so that no toolkit's connection is needed here.
class X11PointerButtons final : public PointerButtons
{
public:
    X11PointerButtons() = default;
    ~X11PointerButtons() override
    {
        if (m_display) {
            XCloseDisplay(m_display);
        }
    }
    X11PointerButtons(const X11PointerButtons&) = delete;
    X11PointerButtons& operator=(const X11PointerButtons&) = delete;

    bool isSupported() const override { return Connection() != nullptr; }

    bool AnyButtonHeld() override
    {
        if (!Connection()) {
            return false;
        }
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return (mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask)) != 0;
    }

private:
    // Opened at the first question, which comes with the first move of the window, not at start.
    Display* Connection() const
    {
        if (!m_tried) {
            m_tried = true;
            m_display = XOpenDisplay(nullptr);
        }
        return m_display;
    }

    mutable Display* m_display = nullptr;
    mutable bool m_tried = false;
};

} // namespace

std::unique_ptr<PointerButtons> CreatePointerButtons()
{
    return std::make_unique<X11PointerButtons>();
}
