/*
 * Keeps the component registry: an INI file, read and written through QSettings, that maps
 * programmatic identifiers to class identifiers, class sections to library paths and attributes,
 * and type library identifiers to their sections. Lookups open the file for reading and return an
 * entry, or nothing with a reason. Every change goes through Apply. It checks that the file and
 * folder are regular and writable and locks the file behind any symbolic links. It proves with a
 * trial rewrite in a scratch folder that QSettings keeps each non-blank line, applies the change
 * to that trial copy, and replaces the real file whole with the result. A step that fails before
 * the replacement returns false with the reason in *error and leaves the registry unchanged.
 */
#include "platform/ComponentRegistry.h"

#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

namespace ulvo {

namespace {

// Group names keep the identifier without braces: QSettings would escape them in a section name.
QString ClassGroup(const QString &clsid)
{
    // Example: "{ABC}" gives the group "CLSID.ABC".
    return "CLSID." + QString(clsid).remove('{').remove('}');
}

QString TypeLibGroup(const QString &libid)
{
    return "TypeLib." + QString(libid).remove('{').remove('}');
}

// Always returns false, so callers can return its result directly; a null error pointer is
// allowed.
bool Refuse(QString *error, const QString &what)
{
    if (error) {
        *error = what;
    }
    return false;
}

// `content` as the settings writer writes it back after `changes` (none: unchanged), tried out in a
// scratch folder of the system's. Nothing when that cannot be done.
std::optional<QByteArray> Rewritten(const QByteArray &content, const ComponentRegistry::Changes &changes)
{
    // The scratch folder and both files in it are removed when scratch goes out of scope on any
    // return.
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        return std::nullopt;
    }
    const QString source = scratch.filePath("old.ini");
    const QString target = scratch.filePath("new.ini");
    QFile copy(source);
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.flush()) {
        return std::nullopt;
    }
    copy.close();
    {
        const QSettings read(source, QSettings::IniFormat);
        QSettings written(target, QSettings::IniFormat);
        // Copying key by key reproduces what QSettings would write for this content. Comparing
        // that output with the original exposes lines the reader drops or writes differently.
        for (const QString &key : read.allKeys()) {
            written.setValue(key, read.value(key));
        }
        // The change runs after the copy, so it sees and edits every existing key.
        if (changes) {
            changes(written);
        }
        // sync writes the file; status reports a write or format error from it.
        written.sync();
        if (written.status() != QSettings::NoError) {
            return std::nullopt;
        }
    }
    QFile result(target);
    // QSettings writes no file when there are no keys, so a registry left empty becomes empty
    // content rather than a failure.
    if (!result.exists()) {
        return QByteArray(); // no key at all: nothing is written
    }
    if (!result.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return result.readAll();
}

QString NoTrialCopy(const QString &filePath)
{
    return QString("cannot write the component registry %1: not even its trial copy can be written in the "
                   "folder %2; it is left as it was")
        .arg(filePath, QDir::tempPath());
}

// The first line of `old` (its number from 1 and its text) that `rewritten` does not hold as it
// is; blank lines do not count. Nothing when every line is kept.
std::optional<std::pair<int, QByteArray>> FirstLineNotKept(const QByteArray &old, const QByteArray &rewritten)
{
    // A multiset of the rewritten lines; each non-blank old line uses up one count. For example,
    // if "a=1" appears twice in old and once in rewritten, its second occurrence is reported with
    // its number. An absent line reads 0 and fails the test at once. Order is ignored, and the
    // comparison is exact bytes, so any change of spacing or quoting counts.
    QHash<QByteArray, int> kept;
    for (const QByteArray &line : rewritten.split('\n')) {
        ++kept[line];
    }
    const QList<QByteArray> lines = old.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // trimmed only decides blankness; the untrimmed line is the one looked up.
        if (!lines[i].trimmed().isEmpty() && kept[lines[i]]-- <= 0) {
            return std::make_pair(i + 1, lines[i]);
        }
    }
    return std::nullopt;
}

// The file that a change replaces: the one the registry's symbolic links lead to, which the
// registry is read from.
QString FileToReplace(const QString &filePath)
{
    QFileInfo file(filePath);
    // Follows the chain of links to its last target, which is the file that gets replaced and
    // locked.
    while (file.isSymLink()) {
        file.setFile(file.symLinkTarget());
    }
    return file.filePath();
}

// Replaces the file `target` whole by `content` (see FileReplacement.h), with the old file's
// permissions, or those the umask leaves of reading and writing for all for a new file. The reason
// of a failure, or nothing.
QString Replace(const QString &target, const QByteArray &content)
{
    // The old mode is read before replacing. Only its 0777 bits are copied onto the new file; a
    // new file keeps 0666 minus the umask.
    const QByteArray path = QFile::encodeName(target);
    struct stat old = {};
    const bool existed = ::stat(path.constData(), &old) == 0;
    FileReplacement out(path.toStdString(), 0666);
    const std::span bytes(reinterpret_cast<const std::uint8_t *>(content.constData()),
                          static_cast<std::size_t>(content.size()));
    // The mode is set on the new file before any byte is written. strerror(errno) reports
    // whichever of open, fchmod or write failed.
    if (!out || (existed && ::fchmod(out.Fd(), old.st_mode & 0777) != 0) || !out.Write(bytes)) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    // Commit's text is empty on success, and Apply tests for exactly that.
    return QString::fromLocal8Bit(out.Commit());
}

} // namespace

ComponentRegistry::ComponentRegistry(QString filePath) : filePath_(std::move(filePath))
{
}

// QSettings saves by renaming a new file over the old one, which would put a file in the place of
// a device or pipe, and reads by blocking on a pipe: only a regular file (or none) is used.
bool ComponentRegistry::CheckWritable(QString *error) const
{
    // QFileInfo follows links for exists and isFile, so a link to a regular file passes, while a
    // dangling link (isSymLink but not exists) is refused. A missing file is allowed if its folder
    // can be created and is writable.
    auto fail = [error](const QString &what) { return Refuse(error, what); };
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

// A non-empty ULVO_COMPONENT_REGISTRY overrides the path; otherwise the file lies under the
// platform's generic config location.
QString ComponentRegistry::DefaultFilePath()
{
    const QString overridden = qEnvironmentVariable("ULVO_COMPONENT_REGISTRY");
    if (!overridden.isEmpty()) {
        return overridden;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Ulvo2000/components.ini";
}

// A missing file reads as empty content. The result is the raw bytes, returned only when an
// unchanged round trip through QSettings keeps every non-blank line.
std::optional<QByteArray> ComponentRegistry::CurrentContent(QString *error) const
{
    if (!CheckWritable(error)) {
        return std::nullopt;
    }
    QByteArray content;
    QFile file(filePath_);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            Refuse(error,
                   QString("cannot read the component registry %1: %2").arg(filePath_, file.errorString()));
            return std::nullopt;
        }
        content = file.readAll();
    }
    // No changes: this call only tests the round trip.
    const auto kept = Rewritten(content, {});
    if (!kept) {
        Refuse(error, NoTrialCopy(filePath_));
        return std::nullopt;
    }
    if (const auto lost = FirstLineNotKept(content, *kept)) {
        Refuse(error, QString("line %1 of the component registry %2 (\"%3\") would be lost or changed by "
                              "rewriting it (the settings reader rejects it or writes it otherwise), so the "
                              "registry is left as it was: correct or remove that line")
                          .arg(lost->first)
                          .arg(filePath_, QString::fromUtf8(lost->second)));
        return std::nullopt;
    }
    return content;
}

// Reports whether a change could be applied now, without locking or writing.
bool ComponentRegistry::CheckRewritable(QString *error) const
{
    return CurrentContent(error).has_value();
}

bool ComponentRegistry::Apply(const Changes &changes, QString *error) const
{
    if (!CheckWritable(error)) {
        return false;
    }
    // Resolved before locking, so the lock and the replacement apply to the same real file.
    const QString target = FileToReplace(filePath_);
    // Held from the read to the rename: a change that another program made in between would be lost.
    const FileChangeLock lock(QFile::encodeName(target).toStdString());
    if (!lock) {
        return Refuse(error, QString("cannot lock the component registry %1 (%2); it is left as it was")
                                 .arg(filePath_, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Read only after the lock is held, so the content the change is applied to cannot be
    // overwritten by a concurrent writer that also takes this lock.
    const auto current = CurrentContent(error);
    if (!current) {
        return false;
    }
    // The change runs on the round-tripped copy, so next is the whole new file, not a patch.
    const auto next = Rewritten(*current, changes);
    if (!next) {
        return Refuse(error, NoTrialCopy(filePath_));
    }
    const QString failure = Replace(target, *next);
    if (!failure.isEmpty()) {
        return Refuse(error, QString("cannot write the component registry %1 (%2); it is left as it was")
                                 .arg(filePath_, failure));
    }
    return true;
}

// A class is written in two places: the "<progId>/CLSID" key that FindClass starts from, and the
// class section with the library path and attributes.
void ComponentRegistry::PutClass(QSettings &settings, const ComponentClass &entry)
{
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
}

void ComponentRegistry::PutTypeLibrary(QSettings &settings, const TypeLibrary &entry)
{
    settings.beginGroup(TypeLibGroup(entry.libid));
    settings.setValue("Name", entry.name);
    settings.setValue("Description", entry.description);
    settings.setValue("Version", entry.version);
    settings.setValue("Locale", entry.locale);
    settings.setValue("Path", entry.path);
    settings.endGroup();
}

// remove(progId) drops the key and every key under it, including "<progId>/CLSID".
void ComponentRegistry::EraseClass(QSettings &settings, const QString &progId, const QString &clsid)
{
    settings.remove(progId);
    settings.remove(ClassGroup(clsid));
}

void ComponentRegistry::EraseTypeLibrary(QSettings &settings, const QString &libid)
{
    settings.remove(TypeLibGroup(libid));
}

// Each Write and Remove is a complete locked Apply, so two changes mean two rewrites of the file.
bool ComponentRegistry::WriteClass(const ComponentClass &entry, QString *error) const
{
    return Apply([&](QSettings &settings) { PutClass(settings, entry); }, error);
}

bool ComponentRegistry::WriteTypeLibrary(const TypeLibrary &entry, QString *error) const
{
    return Apply([&](QSettings &settings) { PutTypeLibrary(settings, entry); }, error);
}

bool ComponentRegistry::RemoveClass(const QString &progId, const QString &clsid, QString *error) const
{
    return Apply([&](QSettings &settings) { EraseClass(settings, progId, clsid); }, error);
}

bool ComponentRegistry::RemoveTypeLibrary(const QString &libid, QString *error) const
{
    return Apply([&](QSettings &settings) { EraseTypeLibrary(settings, libid); }, error);
}

namespace {

// Clears nothing: the result is always empty and the reason goes into *error when it is given.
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
    // Missing values read as empty strings and Control as false; only an empty library path makes
    // the entry refused.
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
    // Missing, not regular, and unreadable files are told apart by their messages; exists follows
    // links.
    if (!QFileInfo::exists(filePath)) {
        Fail(
            error,
            QString("the component registry %1 does not exist, so %2 is not registered").arg(filePath, what));
        return nullptr;
    }
    if (!QFileInfo(filePath).isFile()) {
        Fail(error, QString("the component registry %1 is not a regular file").arg(filePath));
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

// Two steps: the identifier's CLSID key, then that class's section.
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
        // The entry carries the name asked for, even if the section's ProgID differs.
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
    // Presence is tested by the top-level section name, so a class with an empty section still
    // passes to ReadClass, which then refuses it for its missing library.
    if (!settings->childGroups().contains(ClassGroup(clsid))) {
        return Fail(error, QString("class %1 is not registered in %2").arg(clsid, filePath_));
    }
    return ReadClass(*settings, clsid, clsid, filePath_, error);
}

// Gives no reason: nothing when the file is not regular or the section has no Path key. Other
// values may be empty.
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
