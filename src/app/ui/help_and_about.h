#pragma once

#include <QObject>

#include <memory>

class DesktopLauncher;
class QMainWindow;
class TAboutForm;
class THelpForm;

// The frame's help: the question box on the menu line, the help viewer "Zentrova Help" (a window of its own, built
// at first use and left open when the main window hides), the About box and the maker's web pages.
class THelpAndAbout : public QObject
{
    Q_OBJECT

public:
    enum class TWebPage
    {
        Site,
        Product,
        Support
    };

    // version: what the About box shows. launcher: opens web addresses with the desktop's browser; null: nothing
    // opens them.
    THelpAndAbout(QMainWindow& window, const QString& version, DesktopLauncher* launcher);
    ~THelpAndAbout() override;

    // Opens a help topic (a page's file name) in the viewer.
    void ShowTopic(const QString& topic);
    // A question typed into the help box: the viewer lists the pages holding all its words.
    void Search(const QString& question);
    // Shows the About box modally over the main window; does nothing while it is showing.
    void ShowAbout();
    bool OpensWebPages() const { return m_launcher != nullptr; }
    void OpenWebPage(TWebPage page);
    // Closes the About box and the help viewer, as the program ends.
    void Close();

private:
    THelpForm& Help();

    QMainWindow& m_window;
    QString m_version;
    DesktopLauncher* m_launcher;
    TAboutForm* m_about = nullptr; // the window's child
    std::unique_ptr<THelpForm> m_help;
};
