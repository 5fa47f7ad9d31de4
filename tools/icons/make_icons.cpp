// Paints the program's icon into a hicolor icon theme tree: <folder>/hicolor/<n>x<n>/apps/<program id>.png.
#include "platform/desktop_identity.h"
#include "widgets/artwork.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

// Writes one PNG per listed size; exits with 2 on wrong usage and 1 at the first folder or file
// that cannot be written.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons FOLDER\n");
        return 2;
    }
    // Set before QApplication is built, since the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen"); // painting needs no display
    QApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const int size : { 16, 22, 24, 32, 48, 64, 128, 256 }) {
        const QString apps = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        // mkpath also makes missing parent folders, and a failed mkpath skips the save.
        if (!QDir().mkpath(apps) || !Artwork::ProgramPicture(size).save(apps + QStringLiteral("/%1.png").arg(QLatin1String(AppId)))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(apps));
            return 1;
        }
    }
    return 0;
}
