#pragma once

#include "app/command.h"

#include <functional>
#include <memory>
#include <vector>

class Clock;
class PromptService;
class TConfigStore;
class TReportWindow;
class TShell;
class TWorkTimerPage;

inline constexpr TCommand WorkReportCommand { "WorkReport" };

// "Work Report" in the Extras menu, after the stop watch.
std::vector<TMenuItem> ReportMenuItems();

// What the program keeps of the work report; its window is made when first opened, once the main window exists,
// and dies before the main window.
struct TReportFeature
{
    TReportWindow* window = nullptr; // a window part, null until first opened
    std::function<void()> showWindow; // "Work Report", once the main window exists
    ~TReportFeature();
};

// Plugs in the "Work Report" command and the page's "Work Report" button; the window reads the document of store
// and refreshes through the shell's scheduler.
std::unique_ptr<TReportFeature> PlugReports(
    TShell& shell, TConfigStore& store, const Clock& clock, PromptService& prompts, TWorkTimerPage& page);
