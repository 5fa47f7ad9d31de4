#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn at run time so that they stay sharp at any scale.
namespace Artwork {

enum class Picture
{
    WorkTimer,
    Alarms,
    WorldTime,
    Sounds,
    TimeSync,
    Help,
    Configuration
};

QIcon ProgramIcon();
// A work timer's row: running (a green disc with a play mark) or stopped (a red disc with a square).
QIcon TimerIcon(bool running);
// The program's picture painted at size × size pixels (the installed icons are made from it).
QPixmap ProgramPicture(int size);
QPixmap PagePicture(Picture picture, int size = 32);

} // namespace Artwork
