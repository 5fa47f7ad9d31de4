#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler ends that handler only: it is dropped
// here and the program goes on, as a desktop program must not die on one bad value in the user's document. Alt with
// a letter that no shortcut took is not typed into text fields (TAltLetterFilter).
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
