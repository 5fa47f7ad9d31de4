#pragma once

#include <QString>

// The About box's version text: "Version " and the version up to, not including, its second '.'
// ("1.3.0.0" gives "Version 1.3"); a version without a second '.' is shown whole.
QString VersionLabel(const QString& version);
