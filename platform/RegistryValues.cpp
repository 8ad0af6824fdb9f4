#include "platform/RegistryValues.h"

#include "platform/ComponentRegistry.h"

#include <QFileInfo>
#include <QSettings>

namespace ulvo {
namespace {

constexpr int kValueBufferBytes = 1024;

QString RootName(int32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return {};
    }
}

// The settings key of a value, or empty for an unknown root.
QString ValueKey(int32_t root, const QString &keyName, const QString &valueName)
{
    const QString rootName = RootName(root);
    if (rootName.isEmpty())
        return {};
    return rootName + '/' + QString(keyName).replace('\\', '/') + '/' + valueName;
}

} // namespace

bool GetKeyValue(int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    KeyVal.clear();
    const QString key = ValueKey(KeyRoot, KeyName, SubKeyRef);
    if (key.isEmpty())
        return false;
    // A pipe or device in the registry's place is read as no registry: reading it could block.
    const QString file = ComponentRegistry::DefaultFilePath();
    if (!QFileInfo(file).isFile())
        return false;
    const QSettings settings(file, QSettings::IniFormat);
    if (!settings.contains(key))
        return false;
    const QString text = settings.value(key).toString();
    // The value and its terminating zero must fit the buffer.
    if (text.toLocal8Bit().size() + 1 > kValueBufferBytes)
        return false;
    KeyVal = text;
    return true;
}

bool SetKeyValue(int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef, const QString &value)
{
    const QString key = ValueKey(KeyRoot, KeyName, SubKeyRef);
    return !key.isEmpty() &&
           ComponentRegistry().Apply([&](QSettings &settings) { settings.setValue(key, value); }, nullptr);
}

} // namespace ulvo
