#include "app/ui/application.h"

#include "platform/desktop_identity.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zentrova"));
    setDesktopFileName(QString::fromLatin1(AppId));
    setQuitOnLastWindowClosed(false); // the tray icon keeps the program alive
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false;
    }
}
