#pragma once

#include <QLoggingCategory>

// What the program reports about itself on standard error; there is no log file.
Q_DECLARE_LOGGING_CATEGORY(lcTick) // steps of the main tick and of the first showing
Q_DECLARE_LOGGING_CATEGORY(lcSave) // writing the document
