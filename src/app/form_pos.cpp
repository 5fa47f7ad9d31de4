/*
 * Reads and writes the main window's placement in an INI file through QSettings. Load gives a
 * placement only when its width, height and maximized flag are readable integers in range, and
 * adds the position only when both coordinates are. Save writes the same keys and turns a failed
 * sync into a reason text.
 */
#include "app/form_pos.h"

#include <QDir>
#include <QSettings>

#include <climits>
#include <optional>

namespace {

constexpr int PositionMin = -32768;
constexpr int PositionMax = 32767;
constexpr int SizeMin = 1;
constexpr int SizeMax = 32767;

// Reads the key as text, trims it and parses a decimal int; a missing key, a non-number or a value
// outside low..high gives nothing. E.g. " 640 " with 1..32767 gives 640, while "0" gives nothing.
std::optional<int> Integer(const QSettings& settings, const QString& key, int low, int high)
{
    const QVariant value = settings.value(key);
    if (!value.isValid()) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    if (!ok || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

} // namespace

QString FormPosPath(const QString& configHome)
{
    return QDir(configHome).filePath(QStringLiteral("Mirabeck/Zentrova.ini"));
}

TFormPos::TFormPos(QString iniPath)
    : m_path(std::move(iniPath))
{ }

std::optional<TFormPlacement> TFormPos::Load() const
{
    QSettings settings(m_path, QSettings::IniFormat);
    // A file that cannot be read as INI makes the whole placement missing, not just some keys.
    if (settings.status() != QSettings::NoError) {
        return std::nullopt;
    }
    settings.beginGroup(QStringLiteral("FormPosition"));
    const auto width = Integer(settings, QStringLiteral("Width"), SizeMin, SizeMax);
    const auto height = Integer(settings, QStringLiteral("Height"), SizeMin, SizeMax);
    // Any integer is accepted; only zero means not maximized, so 2 counts as maximized.
    const auto maximized = Integer(settings, QStringLiteral("Maximized"), INT_MIN, INT_MAX);
    if (!width || !height || !maximized) {
        return std::nullopt;
    }
    TFormPlacement placement { QSize(*width, *height), *maximized != 0, std::nullopt };
    const auto left = Integer(settings, QStringLiteral("Left"), PositionMin, PositionMax);
    const auto top = Integer(settings, QStringLiteral("Top"), PositionMin, PositionMax);
    if (left && top) {
        placement.position = QPoint(*left, *top);
    }
    return placement;
}

QString TFormPos::Save(const TFormPlacement& placement, bool storePosition) const
{
    QSettings settings(m_path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("FormPosition"));
    settings.setValue(QStringLiteral("Maximized"), placement.maximized ? 1 : 0);
    settings.setValue(QStringLiteral("Width"), placement.size.width());
    settings.setValue(QStringLiteral("Height"), placement.size.height());
    // Without storePosition, the Left and Top already in the file stay as they were, because the
    // group is not cleared first.
    if (storePosition && placement.position) {
        settings.setValue(QStringLiteral("Left"), placement.position->x());
        settings.setValue(QStringLiteral("Top"), placement.position->y());
    }
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        return QStringLiteral("the window's placement cannot be written to %1").arg(QDir::toNativeSeparators(m_path));
    }
    return {};
}
