#pragma once

#include <QString>

// The menu and toolbar themes by their index in the document: 0 "Default" (the desktop's own style), 1 "OfficeXP",
// 2 "Stripes", 3 "Tristan2". Empty for an index outside them.
QString ThemeName(int theme);
// The theme's style sheet, compiled into the program; empty for "Default".
QString ThemeStyleSheet(const QString& name);
