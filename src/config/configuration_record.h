#pragma once

#include "config/xml_node.h"

// Settings of the main window and the program; flags are 0 or 1, read as bool through their ...On() views (any
// value but 0 is on; an unreadable one throws EConfigReadError).
class TXMLConfigurationType : public TXMLNode
{
public:
    using TXMLNode::TXMLNode;

    // 0 Work Timer, 1 Alarms, 2 World Time, 3 Classic Sounds, 4 Time Sync.
    int LastActivePage() const;
    void SetLastActivePage(int value) const;
    int StoreLastActive() const;
    void SetStoreLastActive(int value) const;
    bool StoreLastActiveOn() const;
    int DockForm() const;
    void SetDockForm(int value) const;
    bool DockFormOn() const;
    int AutoStart() const;
    void SetAutoStart(int value) const;
    bool AutoStartOn() const;
    int MinimizeToTray() const;
    void SetMinimizeToTray(int value) const;
    bool MinimizeToTrayOn() const;
    int MinimizeOnStartup() const;
    void SetMinimizeOnStartup(int value) const;
    bool MinimizeOnStartupOn() const;
    // 0 only on exit, then every 1, 3, 10, 30 or 60 minutes for 1 to 5.
    int Autosave() const;
    void SetAutosave(int value) const;
    // Kept in the document; nothing uses it.
    int FlatView() const;
    void SetFlatView(int value) const;
    // 0 standard, 1 Office XP, 2 stripes, 3 supreme.
    int Theme() const;
    void SetTheme(int value) const;
    int NavigationBar() const;
    void SetNavigationBar(int value) const;
    bool NavigationBarOn() const;
    int StatusBar() const;
    void SetStatusBar(int value) const;
    bool StatusBarOn() const;
};
