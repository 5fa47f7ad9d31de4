#include "app/ui/application.h"

#include "app/ui/alt_letter_filter.h"
#include "app/ui/deferred_icon_style.h"
#include "platform/desktop_identity.h"

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zentrova"));
    setDesktopFileName(QString::fromLatin1(AppId));
    setQuitOnLastWindowClosed(false); // the tray icon keeps the program alive
    installEventFilter(new TAltLetterFilter(this));
    setStyle(new TDeferredIconStyle(style())); // the application owns it, and it the style it wraps
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        return false;
    }
}
