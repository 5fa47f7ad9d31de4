#pragma once

#include <QObject>

#include <memory>

// Turns the signals that ask the process to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the
// user-interface thread, so the program can save and end cleanly instead of dying mid-work.
class TerminationWatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void TerminationRequested();
};

// Installs the handlers; only one may exist at a time. Returns nullptr when they cannot be installed.
std::unique_ptr<TerminationWatcher> CreateTerminationWatcher();
