/*
 * Accessors for the Configuration element's settings: each int getter and setter reads or writes
 * the child value of the same name through TXMLNode, and each ...On() view compares that integer
 * with 0. The views hold no state; every call goes back through its getter, so a value set through
 * a setter shows at once.
 */
#include "config/configuration_record.h"

int TXMLConfigurationType::LastActivePage() const
{
    return GetInteger("LastActivePage");
}

void TXMLConfigurationType::SetLastActivePage(int value) const
{
    SetInteger("LastActivePage", value);
}

int TXMLConfigurationType::StoreLastActive() const
{
    return GetInteger("StoreLastActive");
}

void TXMLConfigurationType::SetStoreLastActive(int value) const
{
    SetInteger("StoreLastActive", value);
}

bool TXMLConfigurationType::StoreLastActiveOn() const
{
    // Any nonzero value, such as 2 or -1, reads as on; only 0 is off.
    return StoreLastActive() != 0;
}

int TXMLConfigurationType::DockForm() const
{
    return GetInteger("DockForm");
}

void TXMLConfigurationType::SetDockForm(int value) const
{
    SetInteger("DockForm", value);
}

bool TXMLConfigurationType::DockFormOn() const
{
    // The stored value is not normalised: after SetDockForm(2) this still reads true and
    // DockForm() returns 2.
    return DockForm() != 0;
}

int TXMLConfigurationType::AutoStart() const
{
    return GetInteger("AutoStart");
}

void TXMLConfigurationType::SetAutoStart(int value) const
{
    SetInteger("AutoStart", value);
}

bool TXMLConfigurationType::AutoStartOn() const
{
    return AutoStart() != 0;
}

int TXMLConfigurationType::MinimizeToTray() const
{
    return GetInteger("MinimizeToTray");
}

void TXMLConfigurationType::SetMinimizeToTray(int value) const
{
    SetInteger("MinimizeToTray", value);
}

bool TXMLConfigurationType::MinimizeToTrayOn() const
{
    return MinimizeToTray() != 0;
}

int TXMLConfigurationType::MinimizeOnStartup() const
{
    return GetInteger("MinimizeOnStartup");
}

void TXMLConfigurationType::SetMinimizeOnStartup(int value) const
{
    SetInteger("MinimizeOnStartup", value);
}

bool TXMLConfigurationType::MinimizeOnStartupOn() const
{
    return MinimizeOnStartup() != 0;
}

// Autosave is a choice index rather than a flag, so it has no ...On() view, and the value passes
// through without a range check.
int TXMLConfigurationType::Autosave() const
{
    return GetInteger("Autosave");
}

void TXMLConfigurationType::SetAutosave(int value) const
{
    SetInteger("Autosave", value);
}

// FlatView also has no bool view; it is read and written as stored.
int TXMLConfigurationType::FlatView() const
{
    return GetInteger("FlatView");
}

void TXMLConfigurationType::SetFlatView(int value) const
{
    SetInteger("FlatView", value);
}

// Theme is returned as stored, with no check against the four listed values.
int TXMLConfigurationType::Theme() const
{
    return GetInteger("Theme");
}

void TXMLConfigurationType::SetTheme(int value) const
{
    SetInteger("Theme", value);
}

int TXMLConfigurationType::NavigationBar() const
{
    return GetInteger("NavigationBar");
}

void TXMLConfigurationType::SetNavigationBar(int value) const
{
    SetInteger("NavigationBar", value);
}

bool TXMLConfigurationType::NavigationBarOn() const
{
    return NavigationBar() != 0;
}

int TXMLConfigurationType::StatusBar() const
{
    return GetInteger("StatusBar");
}

void TXMLConfigurationType::SetStatusBar(int value) const
{
    SetInteger("StatusBar", value);
}

bool TXMLConfigurationType::StatusBarOn() const
{
    return StatusBar() != 0;
}
