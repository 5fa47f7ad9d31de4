#include "config/configuration_record.h"

int TXMLConfigurationType::LastActivePage() const
{
    return GetInteger(QStringLiteral("LastActivePage"));
}

void TXMLConfigurationType::SetLastActivePage(int value) const
{
    SetInteger(QStringLiteral("LastActivePage"), value);
}

int TXMLConfigurationType::StoreLastActive() const
{
    return GetInteger(QStringLiteral("StoreLastActive"));
}

void TXMLConfigurationType::SetStoreLastActive(int value) const
{
    SetInteger(QStringLiteral("StoreLastActive"), value);
}

int TXMLConfigurationType::DockForm() const
{
    return GetInteger(QStringLiteral("DockForm"));
}

void TXMLConfigurationType::SetDockForm(int value) const
{
    SetInteger(QStringLiteral("DockForm"), value);
}

int TXMLConfigurationType::AutoStart() const
{
    return GetInteger(QStringLiteral("AutoStart"));
}

void TXMLConfigurationType::SetAutoStart(int value) const
{
    SetInteger(QStringLiteral("AutoStart"), value);
}

int TXMLConfigurationType::MinimizeToTray() const
{
    return GetInteger(QStringLiteral("MinimizeToTray"));
}

void TXMLConfigurationType::SetMinimizeToTray(int value) const
{
    SetInteger(QStringLiteral("MinimizeToTray"), value);
}

int TXMLConfigurationType::MinimizeOnStartup() const
{
    return GetInteger(QStringLiteral("MinimizeOnStartup"));
}

void TXMLConfigurationType::SetMinimizeOnStartup(int value) const
{
    SetInteger(QStringLiteral("MinimizeOnStartup"), value);
}

int TXMLConfigurationType::Autosave() const
{
    return GetInteger(QStringLiteral("Autosave"));
}

void TXMLConfigurationType::SetAutosave(int value) const
{
    SetInteger(QStringLiteral("Autosave"), value);
}

int TXMLConfigurationType::FlatView() const
{
    return GetInteger(QStringLiteral("FlatView"));
}

void TXMLConfigurationType::SetFlatView(int value) const
{
    SetInteger(QStringLiteral("FlatView"), value);
}

int TXMLConfigurationType::Theme() const
{
    return GetInteger(QStringLiteral("Theme"));
}

void TXMLConfigurationType::SetTheme(int value) const
{
    SetInteger(QStringLiteral("Theme"), value);
}

int TXMLConfigurationType::NavigationBar() const
{
    return GetInteger(QStringLiteral("NavigationBar"));
}

void TXMLConfigurationType::SetNavigationBar(int value) const
{
    SetInteger(QStringLiteral("NavigationBar"), value);
}

int TXMLConfigurationType::StatusBar() const
{
    return GetInteger(QStringLiteral("StatusBar"));
}

void TXMLConfigurationType::SetStatusBar(int value) const
{
    SetInteger(QStringLiteral("StatusBar"), value);
}
