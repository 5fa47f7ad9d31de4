/*
 * Checks ChooseDisplayPlatform over a table of facts: the user's own platform choice, the session
 * type, the compositor socket and whether the Wayland plugin exists. "wayland;xcb" is chosen only
 * when there is a compositor and a plugin, the user chose nothing and the session is not x11. In
 * every other case the result is empty.
 */
#include "platform/display_platform.h"

#include <gtest/gtest.h>

TEST(DisplayPlatform, AWaylandCompositorGetsAWaylandClientUnlessTheUserOrSessionSaysOtherwise)
{
    struct Case
    {
        const char* name;
        TDisplayFacts facts;
        QByteArray chosen;
    };
    const Case cases[] = {
        { "WaylandSession", { {}, "wayland", "wayland-0", true }, "wayland;xcb" },
        { "CompositorFromAConsole", { {}, "tty", "wayland-1", true }, "wayland;xcb" },
        { "NoSessionType", { {}, {}, "wayland-0", true }, "wayland;xcb" },
        { "X11Session", { {}, "x11", "wayland-0", true }, {} },
        { "NoCompositor", { {}, "wayland", {}, true }, {} },
        { "NoPlugin", { {}, "wayland", "wayland-0", false }, {} },
        { "UserChoseX11", { "xcb", "wayland", "wayland-0", true }, {} },
        { "UserChoseWayland", { "wayland", "x11", "wayland-0", true }, {} },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseDisplayPlatform(c.facts), c.chosen) << c.name;
    }
}
