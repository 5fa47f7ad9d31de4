#pragma once

#include <QByteArray>

// A large document built in memory: 200 projects with 200 sessions each, 1000 alarms and 500 world clocks, every
// element filled. Built once; the same bytes for every benchmark.
const QByteArray& LargeDocument();
