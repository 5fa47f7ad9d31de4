/*
 * Plugs the sounds into the shell. It creates the sound output, the one player over it, the
 * Classic Sounds page and the clock's sounds, then registers the page's loading with the settings,
 * two tick steps and one exit action. The returned feature owns the output, the player and the
 * clock sounds, and the registered lambdas hold references into it. The feature must therefore
 * outlive every call the shell makes through them, and the store and shell must outlive the
 * feature.
 */
#include "sounds/ui/sounds_plug.h"

#include "app/config_store.h"
#include "app/ui/shell.h"
#include "platform/app_folders.h"
#include "platform/sound_output.h"
#include "sounds/clock_sounds.h"
#include "sounds/shipped_sounds.h"
#include "sounds/sound_player.h"
#include "sounds/ui/sounds_page.h"

TSoundsFeature::~TSoundsFeature() = default;

std::unique_ptr<TSoundsFeature> PlugSounds(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, const AppFolders& folders)
{
    auto feature = std::make_unique<TSoundsFeature>();
    feature->soundFolder = ShippedSoundFolder(folders.resource);
    // The output is given two folders: the program's own and ../lib/zentrova/ relative to it.
    feature->output = CreateSoundOutput({ folders.program, folders.program + QStringLiteral("../lib/zentrova/") });
    feature->player = std::make_unique<TSoundPlayer>(*feature->output);
    // Reads the document each time it is called, so the page and the clock sounds always see the
    // current Sounds element.
    const auto settings = [&store] { return store.Config().Sounds(); };
    auto page = std::make_unique<TSoundsPage>(settings, prompts, feature->soundFolder);
    feature->page = page.get();
    shell.AddPage(SoundsOrder::Page, std::move(page));
    // The page itself has moved into the shell; the lambda keeps only the raw pointer saved in the
    // feature.
    shell.Settings().Add([page = feature->page] { page->LoadSettings(); });

    feature->clockSounds = std::make_unique<TClockSounds>(
        *feature->player, clock, settings, [&shell](const QString& text) { shell.ShowStatusText(text); },
        feature->soundFolder + QLatin1String(ClockTickFileName));
    TClockSounds& sounds = *feature->clockSounds;
    // The tick sound's order, 200, comes before the hourly sound's, 300, within each tick.
    shell.Tick().Add(SoundsOrder::PlayClockTick,
        MakeTickStep(QStringLiteral("PlayClockTick"), [&sounds] { sounds.PlayClockTick(); }));
    shell.Tick().Add(SoundsOrder::PlayHourlySound,
        MakeTickStep(QStringLiteral("PlayHourlySound"), [&sounds] { sounds.PlayHourlySound(); }));
    TSoundPlayer& player = *feature->player;
    // Captured by reference: the player must still exist when the exit actions run.
    shell.ExitActions().Add(SoundsOrder::EndSounds, QStringLiteral("EndSounds"), [&player] { player.EndAll(); });
    return feature;
}
