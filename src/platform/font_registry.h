#pragma once

#include <QString>

// The seven-segment face the clocks are drawn in; it ships beside the program as LCD.ttf.
inline constexpr char LcdFontFamily[] = "LCD";
inline constexpr char LcdFontFile[] = "LCD.ttf";

// Makes the LCD face available to this process while the object lives, from the folder holding LCD.ttf.
// Needs a QGuiApplication. A missing or unreadable file is ignored: text then falls back to the default font.
class LcdFont
{
public:
    explicit LcdFont(const QString& folder);
    ~LcdFont();
    LcdFont(const LcdFont&) = delete;
    LcdFont& operator=(const LcdFont&) = delete;

    // "LCD", or empty when the file could not be loaded.
    QString Family() const { return m_family; }

private:
    int m_id = -1;
    QString m_family;
};
