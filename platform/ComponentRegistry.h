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
//
// Every change rewrites the whole file in the form the settings writer gives it, so a change is
// made only when each line already there comes out of that rewrite as it was: a line the settings
// reader rejects or would write otherwise (a note, a comment) makes the change refuse, with the
// file untouched. The new file is written beside the old one, flushed to the disk and renamed over
// it (FileReplacement.h): a change that fails at any step leaves the file byte for byte as it was.
// A change holds the registry's lock (FileChangeLock: a file beside it, its name and ".lock") from
// its read to that rename, so that changes made at once by several programs go one after another.

#include <QString>

#include <functional>
#include <optional>

class QSettings;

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

    // Whether the file can be written: nothing but a regular file (or nothing) at its path, and
    // a folder that exists or can be made. False with the reason in *error.
    bool CheckWritable(QString *error) const;

    // Whether a change can be made: the file can be written, can be read, and every line of it
    // would stay as it is. False with the reason in *error.
    bool CheckRewritable(QString *error) const;

    // Makes `changes` on the registry's settings and writes the whole new registry in one step.
    // False, with the reason in *error and the file as it was, when that cannot be done.
    using Changes = std::function<void(QSettings &)>;
    bool Apply(const Changes &changes, QString *error) const;

    // The changes of a registration or a removal, to be made inside Apply (several at once there).
    static void PutClass(QSettings &settings, const ComponentClass &entry);
    static void PutTypeLibrary(QSettings &settings, const TypeLibrary &entry);
    static void EraseClass(QSettings &settings, const QString &progId, const QString &clsid);
    static void EraseTypeLibrary(QSettings &settings, const QString &libid);

    // One change each, applied as above.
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
    // The registry's content when a change may be made (see CheckRewritable).
    std::optional<QByteArray> CurrentContent(QString *error) const;

    QString filePath_;
};

} // namespace ulvo
