#pragma once

#include <QString>

// The sounds that ship with the program, in the "Sound" folder of its resource folder.
inline constexpr char ClockTickFileName[] = "ClockTick.wav";
inline constexpr char AlarmFileName[] = "Alarm.wav";
inline constexpr char RingFileName[] = "Ring.wav";
inline constexpr char BellFileName[] = "Bell.wav";

// The alarm sound built into the program (the same bytes as Sound/Alarm.wav), for when the file is gone.
inline constexpr char ShippedAlarmResource[] = ":/sounds/Alarm.wav";

// The "Sound" folder: resourceFolder (which ends with '/') + "Sound/".
QString ShippedSoundFolder(const QString& resourceFolder);
