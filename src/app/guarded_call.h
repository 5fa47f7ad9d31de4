#pragma once

#include <QString>

#include <functional>
#include <optional>

// Runs work and catches whatever it throws. Nothing when it returned normally, else the failure's message.
std::optional<QString> GuardedCall(const std::function<void()>& work);

// The status bar's text for a step's failure: an unreadable value of the document is named as such.
QString FailureStatusText(const QString& message, bool documentValue);
