#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QString>
#include <QVariantMap>

#include <vector>

// An item of a menu exported as com.canonical.dbusmenu: its id, for the "clicked" event, and its label.
struct DBusMenuEntry
{
    int id = 0;
    QString label; // mnemonics removed
};

// The visible items of a dbusmenu layout, (ia{sv}av), depth first; separators and the unlabelled root left out.
inline void CollectMenuEntries(const QDBusArgument& argument, std::vector<DBusMenuEntry>& entries)
{
    int id = 0;
    QVariantMap properties;
    argument.beginStructure();
    argument >> id >> properties;
    if (properties.value(QStringLiteral("visible"), true).toBool()
        && properties.value(QStringLiteral("type")).toString() != QStringLiteral("separator")
        && properties.contains(QStringLiteral("label"))) {
        entries.push_back({ id, properties.value(QStringLiteral("label")).toString().remove(QLatin1Char('_')) });
    }
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        CollectMenuEntries(child.variant().value<QDBusArgument>(), entries);
    }
    argument.endArray();
    argument.endStructure();
}
