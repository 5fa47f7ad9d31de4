#pragma once

#include <QString>

// "(UTC+05:30)" for a bias of -330 minutes (UTC = local time + bias); "(UTC+00:00)" for 0.
QString OffsetPrefix(int bias);

// A display name whose leading "(UTC...)" gives the offset of a bias; the wording after the prefix is kept.
// The plain "(UTC)" of the UTC zone itself stays while the bias is 0.
QString DisplayNameForBias(const QString& display, int bias);
