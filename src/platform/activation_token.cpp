/*
 * Reads a launcher's activation token from the environment, carries it to a running instance as
 * one line of text, and puts it back into the environment while the window is shown.
 * EnvironmentName and WireName map each kind to its variable and to its word on the line; None
 * maps to neither. Each function here checks the value with IsValidActivationToken before it uses
 * it.
 */
#include "platform/activation_token.h"

#include <QList>

#include <algorithm>

namespace {

const char* EnvironmentName(ActivationToken::Kind kind)
{
    switch (kind) {
    case ActivationToken::Kind::X11StartupId:
        return "DESKTOP_STARTUP_ID";
    case ActivationToken::Kind::WaylandActivation:
        return "XDG_ACTIVATION_TOKEN";
    case ActivationToken::Kind::None:
        break;
    }
    return nullptr;
}

QByteArray WireName(ActivationToken::Kind kind)
{
    switch (kind) {
    case ActivationToken::Kind::X11StartupId:
        return QByteArrayLiteral("x11");
    case ActivationToken::Kind::WaylandActivation:
        return QByteArrayLiteral("wayland");
    case ActivationToken::Kind::None:
        break;
    }
    return {};
}

} // namespace

bool IsValidActivationToken(const QByteArray& value)
{
    // Rejecting the space and control bytes keeps a token to one word of the wake line, so
    // splitting a valid line on ' ' gives exactly three words.
    return !value.isEmpty() && value.size() <= ActivationToken::MaxLength
        && std::all_of(value.begin(), value.end(), [](char c) { return c >= '!' && c <= '~'; });
}

ActivationToken ActivationTokenFromEnvironment()
{
    // Wayland is tried first, so when both variables hold a valid token the Wayland one wins; an
    // unset variable reads as empty and fails the check.
    for (const ActivationToken::Kind kind :
        { ActivationToken::Kind::WaylandActivation, ActivationToken::Kind::X11StartupId }) {
        const QByteArray value = qgetenv(EnvironmentName(kind));
        if (IsValidActivationToken(value)) {
            return { kind, value };
        }
    }
    return {};
}

QByteArray EncodeWakeMessage(const ActivationToken& token)
{
    if (token.kind == ActivationToken::Kind::None || !IsValidActivationToken(token.value)) {
        return QByteArrayLiteral("show\n");
    }
    // Example: a Wayland token abc gives "activate wayland abc\n".
    return "activate " + WireName(token.kind) + ' ' + token.value + '\n';
}

std::optional<ActivationToken> DecodeWakeMessage(const QByteArray& line)
{
    if (line == "show") {
        return ActivationToken {};
    }
    // Doubled or extra spaces give empty or additional words, and the count of three rejects such
    // lines.
    const QList<QByteArray> words = line.split(' ');
    if (words.size() != 3 || words[0] != "activate" || !IsValidActivationToken(words[2])) {
        return std::nullopt;
    }
    for (const ActivationToken::Kind kind :
        { ActivationToken::Kind::X11StartupId, ActivationToken::Kind::WaylandActivation }) {
        if (words[1] == WireName(kind)) {
            return ActivationToken { kind, words[2] };
        }
    }
    return std::nullopt;
}

void ShowWithActivationToken(
    const ActivationToken& token, const QString& platformName, const std::function<void()>& show)
{
    // Only a Wayland token on a Wayland platform is applied; for anything else name stays null and
    // show runs without touching the environment.
    const bool matches
        = token.kind == ActivationToken::Kind::WaylandActivation && platformName.startsWith(QLatin1String("wayland"));
    const char* name = matches && IsValidActivationToken(token.value) ? EnvironmentName(token.kind) : nullptr;
    if (name) {
        qputenv(name, token.value);
    }
    show();
    if (name) {
        // Removes the variable whether or not it was set before the call.
        qunsetenv(name);
    }
}
