#pragma once

// Our own registry of in-process component servers: a QSettings INI file that maps a
// programmatic identifier to its class identifier and the class to the library serving it.
//
//   [Project1.UserControl1]
//   CLSID={8879FE94-CEEE-11D2-A934-C7298219B30F}
//
//   [CLSID.8879FE94-CEEE-11D2-A934-C7298219B30F]
//   ProgID=Project1.UserControl1
//   InprocServer=/path/to/libPavlune.so
//   ThreadingModel=Apartment
//   Control=true
//   ToolboxBitmap="/path/to/libPavlune.so,30000"
//   TypeLib={8879FE92-CEEE-11D2-A934-C7298219B30F}
//   Version=39.0
//
//   [TypeLib.8879FE92-CEEE-11D2-A934-C7298219B30F]
//   Name=Project1
//   Description=A Cntrols For Ulvo Control
//   Version=39.0
//   Locale=0x0409
//   Path=/path/to/libPavlune.so
//
// The file is per user ($XDG_CONFIG_HOME/Ulvo2000/components.ini); the environment variable
// ULVO_COMPONENT_REGISTRY names another file (tests use their own).

#include <QString>

#include <optional>

namespace ulvo {

struct ComponentClass
{
    QString progId;
    QString clsid; // braced form
    QString libraryPath;
    QString threadingModel;
    bool control = false;
    QString toolboxBitmap; // "library,resource number"
    QString typeLib;
    QString version;
};

struct TypeLibrary
{
    QString libid; // braced form
    QString name;
    QString description;
    QString version;
    QString locale;
    QString path;
};

class ComponentRegistry
{
public:
    explicit ComponentRegistry(QString filePath = DefaultFilePath());

    static QString DefaultFilePath();
    const QString &FilePath() const { return filePath_; }

    // Both return false, with the reason in *error, when the file cannot be written.
    bool WriteClass(const ComponentClass &entry, QString *error) const;
    bool WriteTypeLibrary(const TypeLibrary &entry, QString *error) const;
    bool RemoveClass(const QString &progId, const QString &clsid, QString *error) const;
    bool RemoveTypeLibrary(const QString &libid, QString *error) const;

    // The class registered under progId; on failure *error says what is missing.
    std::optional<ComponentClass> FindClass(const QString &progId, QString *error) const;
    // The class registered under its class identifier (braced form); the same failures.
    std::optional<ComponentClass> FindClassById(const QString &clsid, QString *error) const;
    std::optional<TypeLibrary> FindTypeLibrary(const QString &libid) const;

private:
    QString filePath_;
};

} // namespace ulvo
