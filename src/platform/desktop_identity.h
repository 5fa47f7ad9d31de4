#pragma once

// The program's name on the desktop: its launcher is <AppId>.desktop, its icon is named AppId, and the window
// system (the Wayland app id), the notifications and the software centres know it by this name.
inline constexpr char AppId[] = "example.mirabeck.Zentrova";
