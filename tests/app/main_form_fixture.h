#pragma once

#include "support/main_form_harness.h"
#include "support/test_application.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>

#include <ostream>
#include <utility>

// Readable failure output for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

// Two work timers, running, and the Configuration element given.
inline QByteArray FrameDocument(const QByteArray& configuration)
{
    return "<Config><WorkTime><Project><Title>A</Title><Status>1</Status></Project>"
           "<Project><Title>B</Title><Status>1</Status></Project></WorkTime><Configuration>"
        + configuration + "</Configuration></Config>";
}

inline const QByteArray Defaults = "<LastActivePage>3</LastActivePage><StoreLastActive>1</StoreLastActive>"
                                   "<MinimizeToTray>1</MinimizeToTray><MinimizeOnStartup>1</MinimizeOnStartup>"
                                   "<Autosave>1</Autosave><NavigationBar>1</NavigationBar><StatusBar>1</StatusBar>"
                                   "<Theme>1</Theme><DockForm>1</DockForm><AutoStart>0</AutoStart>";

// The Configuration element with every value set; overrides: elements that replace their default.
inline QByteArray SettingsDocument(const QByteArray& overrides)
{
    const std::pair<const char*, const char*> defaults[] = { { "StoreLastActive", "1" }, { "MinimizeToTray", "1" },
        { "MinimizeOnStartup", "1" }, { "Autosave", "0" }, { "DockForm", "1" }, { "NavigationBar", "1" },
        { "StatusBar", "1" }, { "Theme", "1" }, { "AutoStart", "0" } };
    QByteArray configuration = overrides;
    for (const auto& [name, value] : defaults) {
        const QByteArray element(name);
        if (!overrides.contains(QByteArray("<" + element + ">"))) {
            configuration += QByteArray("<" + element + ">" + value + "</" + element + ">");
        }
    }
    return "<Config><Configuration>" + configuration + "</Configuration></Config>";
}

inline const QByteArray Base;

// A main window over FrameDocument (offscreen, with fakes).
struct MainFormFixture : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void Start(const QByteArray& configuration, bool minimize = false)
    {
        ASSERT_TRUE(Load(FrameDocument(configuration)));
        Create(PlaceholderPages(), minimize);
    }

    QToolBar* Bar() const { return NavigationBar(); }
    // The window's close button closes it for good, instead of hiding, minimizing or exiting.
    bool CloseButtonCloses() const { return form->close(); }
};

// A main window over SettingsDocument (offscreen, with fakes).
struct FramePartsTest : ::testing::Test, MainFormHarness
{
    static void SetUpTestSuite() { EnsureApplication<QApplication>(); }

    void Start(const QByteArray& configuration, bool minimize = false)
    {
        ASSERT_TRUE(Load(SettingsDocument(configuration)));
        Create(PlaceholderPages(), minimize);
    }
};
