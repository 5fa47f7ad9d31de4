#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary zoneinfo folder holding the fixture zones (tests/data/worldtime/fixture-zones.zi) compiled with zic.
class TZicFolder
{
public:
    // extraArguments go to zic before the output folder, e.g. {"-b", "fat"}.
    explicit TZicFolder(const QStringList& extraArguments = {});

    // Empty when the folder is ready; otherwise why it is not (zic missing or failing).
    const QString& Error() const { return m_error; }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_error;
};

QString FixtureZoneList();
