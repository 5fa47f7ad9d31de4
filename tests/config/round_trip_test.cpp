// The bytes written for every document the loader accepts, and for values the program sets, are kept in
// tests/data/config/round_trip/written/: a change of the XML backend must write exactly the same files.
#include "config/config_document.h"
#include "config_test_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing " + path.toUtf8() + ">");
}

// Compares with the kept bytes; a mismatch also leaves what was written beside the test, for a look.
void ExpectWrittenAsBefore(const QByteArray& markup, const QString& name)
{
    const QByteArray expected = ReadAll(ConfigDataPath(QStringLiteral("round_trip/written/") + name));
    EXPECT_EQ(markup, expected) << name.toStdString();
    if (markup != expected) {
        QFile actual(QDir::current().filePath(name + QStringLiteral(".actual")));
        if (actual.open(QIODevice::WriteOnly)) {
            actual.write(markup);
        }
    }
}

TEST(RoundTrip, EveryAcceptedFixtureIsWrittenAsBefore)
{
    QStringList paths { ConfigDataPath(QStringLiteral("every_element.xml")),
        ConfigDataPath(QStringLiteral("installed.xml")), QStringLiteral(ZEN_SHIPPED_CONFIG) };
    const QDir folder(ConfigDataPath(QStringLiteral("round_trip")));
    for (const QString& name : folder.entryList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Name)) {
        paths << folder.filePath(name);
    }
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const auto document = TConfigDocument::LoadConfigDocument(path);
        const QString name = QFileInfo(path).fileName() == QStringLiteral("Config.xml") ? QStringLiteral("shipped.xml")
                                                                                        : QFileInfo(path).fileName();
        ExpectWrittenAsBefore(document->Markup(), name);
        // What was written loads again and is written the same way.
        EXPECT_EQ(TConfigDocument::FromBytes(document->Markup())->Markup(), document->Markup());
    }
}

TEST(RoundTrip, ValuesTheProgramSetsAreWrittenAsBefore)
{
    const auto document = DocumentOf("<Config><WorkTime/></Config>");
    const QString titles[] = {
        QStringLiteral("<b> & \"quoted\" 'single'"),
        QStringLiteral("]]> and ]]"),
        QStringLiteral("cr\rlf\ntab\tend"),
        QStringLiteral("  spaced  "),
        QString(),
        QString::fromUtf8("Stra\u00dfe \U0001F600 \u00a0"),
        QStringLiteral("bell\x07 vt\x0b nul") + QChar(0) + QChar(0xFFFE) + QChar(0xD800) + QStringLiteral("end"),
    };
    for (const QString& title : titles) {
        const TXMLProjectType project = document->Root().WorkTime().Add();
        project.SetTitle(title);
        project.ProgramsRunning().Add(title);
        project.SetTimeWorked(-12);
        project.WorkSessions().Add().SetStarted(46000.000011574);
    }
    ExpectWrittenAsBefore(document->Markup(), QStringLiteral("setters.xml"));
}

} // namespace
