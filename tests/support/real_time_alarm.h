#pragma once

#include <QByteArray>
#include <QDateTime>

// For tests of the real program, which runs on the system clock: a once alarm due seconds after now, as the document
// stores it (the local wall clock as days since 1899-12-30), ringing the sound file given.
inline QByteArray OnceAlarmDueIn(const QByteArray& title, int seconds, const QByteArray& sound = "/no/such.wav")
{
    const QDateTime due = QDateTime::currentDateTime().addSecs(seconds);
    const QDateTime wall(due.date(), due.time(), Qt::UTC);
    const double days = QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).msecsTo(wall) / 86400000.0;
    return "<AlarmInfo><Title>" + title + "</Title><Time>" + QByteArray::number(days, 'f', 8) + "</Time><Sound>" + sound
        + "</Sound><Occurence><Kind>0</Kind><Days><Sunday>1</Sunday><Monday>1</Monday><Tuesday>1</Tuesday>"
          "<Wednesday>1</Wednesday><Thursday>1</Thursday><Friday>1</Friday><Saturday>1</Saturday></Days>"
          "</Occurence></AlarmInfo>";
}
