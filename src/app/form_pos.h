#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

// The main window's placement as it was when the program last ended: the normal (not maximized) size and place,
// and whether it was maximized.
struct TFormPlacement
{
    QSize size;
    bool maximized = false;
    std::optional<QPoint> position; // left and top of the normal window
};

// Keeps the placement in an INI file, group FormPosition, with the integers Width, Height, Maximized, Left and Top.
// A value that is not an integer within the X11 limits (positions -32768 to 32767, sizes 1 to 32767) counts as
// missing, and so does every value of a file that cannot be read as INI.
class TFormPos
{
public:
    // iniPath: $XDG_CONFIG_HOME/Mirabeck/Zentrova.ini for the program.
    explicit TFormPos(QString iniPath);

    // Nothing unless Width, Height and Maximized are all there; the position only when Left and Top both are.
    std::optional<TFormPlacement> Load() const;
    // Writes the values (Left and Top only when storePosition); empty on success, else the reason.
    QString Save(const TFormPlacement& placement, bool storePosition) const;

    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

// The placement file of the program under configHome.
QString FormPosPath(const QString& configHome);
