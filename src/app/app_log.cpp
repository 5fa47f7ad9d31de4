/*
 * Defines the logging categories lcTick and lcSave under the names they report with.
 */
#include "app/app_log.h"

Q_LOGGING_CATEGORY(lcTick, "zentrova.tick")
Q_LOGGING_CATEGORY(lcSave, "zentrova.save")
