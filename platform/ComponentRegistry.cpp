#include "platform/ComponentRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <memory>
#include <utility>

namespace ulvo {

namespace {

// Group names keep the identifier without braces: QSettings would escape them in a section name.
QString ClassGroup(const QString &clsid)
{
    return "CLSID." + QString(clsid).remove('{').remove('}');
}

QString TypeLibGroup(const QString &libid)
{
    return "TypeLib." + QString(libid).remove('{').remove('}');
}

bool Flush(QSettings &settings, QString *error)
{
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        return true;
    }
    if (error) {
        *error = QString("cannot write the component registry %1").arg(settings.fileName());
    }
    return false;
}

bool EnsureFolder(const QString &filePath, QString *error)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (QDir().mkpath(folder)) {
        return true;
    }
    if (error) {
        *error = QString("cannot create the folder %1 of the component registry").arg(folder);
    }
    return false;
}

} // namespace

ComponentRegistry::ComponentRegistry(QString filePath) : filePath_(std::move(filePath))
{
}

QString ComponentRegistry::DefaultFilePath()
{
    const QString overridden = qEnvironmentVariable("ULVO_COMPONENT_REGISTRY");
    if (!overridden.isEmpty()) {
        return overridden;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Ulvo2000/components.ini";
}

bool ComponentRegistry::WriteClass(const ComponentClass &entry, QString *error) const
{
    if (!EnsureFolder(filePath_, error)) {
        return false;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(entry.progId + "/CLSID", entry.clsid);
    settings.beginGroup(ClassGroup(entry.clsid));
    settings.setValue("ProgID", entry.progId);
    settings.setValue("InprocServer", entry.libraryPath);
    settings.setValue("ThreadingModel", entry.threadingModel);
    settings.setValue("Control", entry.control);
    settings.setValue("ToolboxBitmap", entry.toolboxBitmap);
    settings.setValue("TypeLib", entry.typeLib);
    settings.setValue("Version", entry.version);
    settings.endGroup();
    return Flush(settings, error);
}

bool ComponentRegistry::WriteTypeLibrary(const TypeLibrary &entry, QString *error) const
{
    if (!EnsureFolder(filePath_, error)) {
        return false;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.beginGroup(TypeLibGroup(entry.libid));
    settings.setValue("Name", entry.name);
    settings.setValue("Description", entry.description);
    settings.setValue("Version", entry.version);
    settings.setValue("Locale", entry.locale);
    settings.setValue("Path", entry.path);
    settings.endGroup();
    return Flush(settings, error);
}

bool ComponentRegistry::RemoveClass(const QString &progId, const QString &clsid, QString *error) const
{
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.remove(progId);
    settings.remove(ClassGroup(clsid));
    return Flush(settings, error);
}

bool ComponentRegistry::RemoveTypeLibrary(const QString &libid, QString *error) const
{
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.remove(TypeLibGroup(libid));
    return Flush(settings, error);
}

namespace {

std::optional<ComponentClass> Fail(QString *error, const QString &what)
{
    if (error) {
        *error = what;
    }
    return std::nullopt;
}

// The class's own section; the name asked for (a programmatic or class identifier) goes into the
// failure messages.
std::optional<ComponentClass> ReadClass(QSettings &settings, const QString &clsid, const QString &asked,
                                        const QString &filePath, QString *error)
{
    ComponentClass entry;
    entry.clsid = clsid;
    settings.beginGroup(ClassGroup(clsid));
    entry.progId = settings.value("ProgID").toString();
    entry.libraryPath = settings.value("InprocServer").toString();
    entry.threadingModel = settings.value("ThreadingModel").toString();
    entry.control = settings.value("Control", false).toBool();
    entry.toolboxBitmap = settings.value("ToolboxBitmap").toString();
    entry.typeLib = settings.value("TypeLib").toString();
    entry.version = settings.value("Version").toString();
    settings.endGroup();
    if (entry.libraryPath.isEmpty()) {
        return Fail(error, QString("the registration of \"%1\" in %2 is broken: class %3 names no library "
                                   "(InprocServer in section [%4])")
                               .arg(asked, filePath, clsid, ClassGroup(clsid)));
    }
    return entry;
}

// The registry file, open for reading; null with the reason when it is missing or unreadable.
std::unique_ptr<QSettings> OpenForReading(const QString &filePath, const QString &what, QString *error)
{
    if (!QFileInfo::exists(filePath)) {
        Fail(
            error,
            QString("the component registry %1 does not exist, so %2 is not registered").arg(filePath, what));
        return nullptr;
    }
    auto settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
    if (settings->status() != QSettings::NoError) {
        Fail(error, QString("the component registry %1 cannot be read").arg(filePath));
        return nullptr;
    }
    return settings;
}

} // namespace

std::optional<ComponentClass> ComponentRegistry::FindClass(const QString &progId, QString *error) const
{
    const auto settings = OpenForReading(filePath_, QString("\"%1\"").arg(progId), error);
    if (!settings) {
        return std::nullopt;
    }
    const QString clsid = settings->value(progId + "/CLSID").toString();
    if (clsid.isEmpty()) {
        return Fail(error, QString("\"%1\" is not registered in %2").arg(progId, filePath_));
    }
    auto entry = ReadClass(*settings, clsid, progId, filePath_, error);
    if (entry) {
        entry->progId = progId;
    }
    return entry;
}

std::optional<ComponentClass> ComponentRegistry::FindClassById(const QString &clsid, QString *error) const
{
    const auto settings = OpenForReading(filePath_, "class " + clsid, error);
    if (!settings) {
        return std::nullopt;
    }
    if (!settings->childGroups().contains(ClassGroup(clsid))) {
        return Fail(error, QString("class %1 is not registered in %2").arg(clsid, filePath_));
    }
    return ReadClass(*settings, clsid, clsid, filePath_, error);
}

std::optional<TypeLibrary> ComponentRegistry::FindTypeLibrary(const QString &libid) const
{
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.beginGroup(TypeLibGroup(libid));
    if (!settings.contains("Path")) {
        return std::nullopt;
    }
    TypeLibrary entry;
    entry.libid = libid;
    entry.name = settings.value("Name").toString();
    entry.description = settings.value("Description").toString();
    entry.version = settings.value("Version").toString();
    entry.locale = settings.value("Locale").toString();
    entry.path = settings.value("Path").toString();
    return entry;
}

} // namespace ulvo
