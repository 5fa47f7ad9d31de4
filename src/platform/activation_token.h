#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

// What a launcher hands the program it starts so that the desktop lets the window shown for that start take the
// focus: an X11 startup-notification id (DESKTOP_STARTUP_ID) or a Wayland activation token (XDG_ACTIVATION_TOKEN).
// A later start passes its token on to the running instance, so the value comes from another process: it is
// checked on both sides.
struct ActivationToken
{
    enum class Kind
    {
        None,
        X11StartupId,
        WaylandActivation,
    };
    static constexpr qsizetype MaxLength = 256;

    Kind kind = Kind::None;
    QByteArray value; // empty for None

    bool operator==(const ActivationToken&) const = default;
};
Q_DECLARE_METATYPE(ActivationToken)

// Whether value may be a token: 1 to MaxLength bytes, each printable ASCII other than the space ('!' to '~').
bool IsValidActivationToken(const QByteArray& value);
// The token this process was started with, read from its environment (the Wayland one first); None when it has none
// or it is not valid. Call it before the application object exists: Qt's X11 plugin takes DESKTOP_STARTUP_ID away.
ActivationToken ActivationTokenFromEnvironment();

// The line a later start sends the running instance: "activate <kind> <token>\n" with a valid token ("x11" or
// "wayland"), else the bare "show\n" that every version understands.
QByteArray EncodeWakeMessage(const ActivationToken& token);
// One received line without its '\n': the token it carries (None for "show"); nothing for any other line.
std::optional<ActivationToken> DecodeWakeMessage(const QByteArray& line);

// Runs show (which shows and activates the window) with the token where Qt's platform plugin platformName looks for
// it: XDG_ACTIVATION_TOKEN for "wayland", read when the window asks to be activated. The variable is removed again
// afterwards so that programs started later do not inherit it. An X11 startup id is not used here: Qt reads
// DESKTOP_STARTUP_ID only when it connects to the display, so the caller hands it to the window manager itself
// (startup_notification.h). A token for another platform is not used.
void ShowWithActivationToken(
    const ActivationToken& token, const QString& platformName, const std::function<void()>& show);
