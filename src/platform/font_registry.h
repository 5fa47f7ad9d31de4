#pragma once

#include <QString>

// The seven-segment face the clocks are drawn in; it ships beside the executable as LCD.ttf.
inline constexpr char LcdFontFamily[] = "LCD";
inline constexpr char LcdFontFile[] = "LCD.ttf";

// Makes the LCD face available to the program from the folder holding LCD.ttf (the program's own folder
// unless told otherwise). Needs a QGuiApplication. Returns the family registered, or an empty string
// after a warning when the file is missing or unreadable; text then falls back to the default font.
QString RegisterLcdFont();
QString RegisterLcdFont(const QString& folder);
