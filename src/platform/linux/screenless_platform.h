#pragma once

// Whether the program runs on a Qt platform that draws nowhere (offscreen, minimal): the desktop it may run on then
// is not the user's, and its input and services are left alone.
bool RunsWithoutScreen();
