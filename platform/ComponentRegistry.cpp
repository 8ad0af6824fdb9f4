#include "platform/ComponentRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

} // namespace

ComponentRegistry::ComponentRegistry(QString filePath) : filePath_(std::move(filePath))
{
}

// QSettings saves by renaming a new file over the old one, which would put a file in the place of
// a device or pipe, and reads by blocking on a pipe: only a regular file (or none) is used.
bool ComponentRegistry::CheckWritable(QString *error) const
{
    auto fail = [error](const QString &what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    const QFileInfo file(filePath_);
    if ((file.exists() || file.isSymLink()) && !file.isFile()) {
        return fail(QString("the component registry %1 is not a regular file").arg(filePath_));
    }
    if (file.exists() && !file.isWritable()) {
        return fail(QString("the component registry %1 is not writable").arg(filePath_));
    }
    const QString folder = file.absolutePath();
    if (!QDir().mkpath(folder)) {
        return fail(QString("cannot create the folder %1 of the component registry").arg(folder));
    }
    if (!QFileInfo(folder).isWritable()) {
        return fail(QString("the folder %1 of the component registry is not writable").arg(folder));
    }
    return true;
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
    if (!CheckWritable(error)) {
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
    if (!CheckWritable(error)) {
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
    if (!CheckWritable(error)) {
        return false;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.remove(progId);
    settings.remove(ClassGroup(clsid));
    return Flush(settings, error);
}

bool ComponentRegistry::RemoveTypeLibrary(const QString &libid, QString *error) const
{
    if (!CheckWritable(error)) {
        return false;
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.remove(TypeLibGroup(libid));
    return Flush(settings, error);
}

std::optional<ComponentClass> ComponentRegistry::FindClass(const QString &progId, QString *error) const
{
    auto fail = [&](const QString &what) -> std::optional<ComponentClass> {
        if (error) {
            *error = what;
        }
        return std::nullopt;
    };
    if (!QFileInfo::exists(filePath_)) {
        return fail(QString("the component registry %1 does not exist, so \"%2\" is not registered")
                        .arg(filePath_, progId));
    }
    if (!QFileInfo(filePath_).isFile()) {
        return fail(QString("the component registry %1 is not a regular file").arg(filePath_));
    }
    QSettings settings(filePath_, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return fail(QString("the component registry %1 cannot be read").arg(filePath_));
    }
    ComponentClass entry;
    entry.progId = progId;
    entry.clsid = settings.value(progId + "/CLSID").toString();
    if (entry.clsid.isEmpty()) {
        return fail(QString("\"%1\" is not registered in %2").arg(progId, filePath_));
    }
    settings.beginGroup(ClassGroup(entry.clsid));
    entry.libraryPath = settings.value("InprocServer").toString();
    entry.threadingModel = settings.value("ThreadingModel").toString();
    entry.control = settings.value("Control", false).toBool();
    entry.toolboxBitmap = settings.value("ToolboxBitmap").toString();
    entry.typeLib = settings.value("TypeLib").toString();
    entry.version = settings.value("Version").toString();
    settings.endGroup();
    if (entry.libraryPath.isEmpty()) {
        return fail(QString("the registration of \"%1\" in %2 is broken: class %3 names no library "
                            "(InprocServer in section [%4])")
                        .arg(progId, filePath_, entry.clsid, ClassGroup(entry.clsid)));
    }
    return entry;
}

std::optional<TypeLibrary> ComponentRegistry::FindTypeLibrary(const QString &libid) const
{
    if (!QFileInfo(filePath_).isFile()) {
        return std::nullopt;
    }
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
