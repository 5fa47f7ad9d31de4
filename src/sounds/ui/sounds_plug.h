#pragma once

#include "app/exit_actions.h"
#include "app/tick_step.h"

#include <QString>

#include <memory>

class Clock;
class PromptService;
class SoundOutput;
class TClockSounds;
class TConfigStore;
class TShell;
class TSoundPlayer;
class TSoundsPage;
struct AppFolders;

// Where the sounds stand in the shell's orders: the clock's tick and hourly sound right after the work counting;
// at exit the player's waits end after the alarms and the work timers are done.
namespace SoundsOrder {
inline constexpr int Page = 400;
inline constexpr TTickOrder PlayClockTick { 200 };
inline constexpr TTickOrder PlayHourlySound { 300 };
inline constexpr TExitOrder EndSounds { 300 };
} // namespace SoundsOrder

// What the program keeps of the sounds while it runs: the one player every sound goes through, and the folder of
// the shipped sounds.
struct TSoundsFeature
{
    QString soundFolder;
    std::unique_ptr<SoundOutput> output;
    std::unique_ptr<TSoundPlayer> player;
    std::unique_ptr<TClockSounds> clockSounds;
    TSoundsPage* page = nullptr; // owned by the main window
    ~TSoundsFeature();
};

// Makes the player (SDL comes from the module beside the program, installed: lib/zentrova/, at the first sound),
// the clock's sounds and the Classic Sounds page over the document's Sounds, and plugs them in; the page's
// settings are loaded whenever the settings are put into effect.
std::unique_ptr<TSoundsFeature> PlugSounds(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, const AppFolders& folders);
