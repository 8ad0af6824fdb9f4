/*
 * Implements the entry points shared by every component library. Registration and removal turn the
 * server's description into registry entries, one type library plus one entry per class, and make
 * them all in a single ComponentRegistry::Apply; when that fails the reason goes to the program's
 * warnings. GetClassObject finds a class's factory by its class identifier. The factory creates
 * objects through its creation function and keeps LockServer's holds in a counter the library
 * supplies. CanUnloadNow asks the server's inUse function.
 */
#include "platform/ComponentServer.h"

#include "platform/ComponentRegistry.h"

#include <QDebug>
#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

namespace ulvo {

namespace {

QString Text(const Project1::GUID &id)
{
    return QString::fromStdString(Project1::ToString(id));
}

ComponentClass ClassEntry(const ComponentServer &server, const ComponentServer::Class &c,
                          const QString &library)
{
    ComponentClass entry;
    entry.progId = c.progId;
    entry.clsid = Text(c.clsid);
    entry.libraryPath = library;
    entry.threadingModel = "Apartment";
    // A negative number marks a class that is no control; otherwise, for example, library
    // "/x/libA.so" and 30000 give "/x/libA.so,30000".
    entry.control = c.toolboxBitmap >= 0;
    if (entry.control) {
        entry.toolboxBitmap = QString("%1,%2").arg(library).arg(c.toolboxBitmap);
    }
    entry.typeLib = Text(server.libid);
    entry.version = server.version;
    return entry;
}

TypeLibrary TypeLibraryEntry(const ComponentServer &server, const QString &library)
{
    TypeLibrary entry;
    entry.libid = Text(server.libid);
    entry.name = server.name;
    entry.description = server.description;
    entry.version = server.version;
    entry.locale = server.locale;
    entry.path = library;
    return entry;
}

// Makes `changes` on the registry. The entry points answer with a status code alone, so the reason
// of a failure goes to the program's messages.
bool ChangeRegistry(const ComponentServer &server, const ComponentRegistry::Changes &changes)
{
    QString error;
    // A registry made with no arguments uses DefaultFilePath.
    if (ComponentRegistry().Apply(changes, &error)) {
        return true;
    }
    qWarning().noquote() << server.name + ": " + error;
    return false;
}

} // namespace

Project1::HRESULT ComponentFactory::CreateInstance(QWidget *parent, const Project1::GUID &riid, void **ppv)
{
    if (!ppv) {
        return Project1::E_POINTER;
    }
    *ppv = create_(parent, riid);
    // create_ returns null when the class lacks riid, so *ppv is then null as well.
    return *ppv ? Project1::S_OK : Project1::E_NOINTERFACE;
}

Project1::HRESULT ComponentFactory::LockServer(bool lock)
{
    // Each true adds one hold and each false takes one off the count given at construction.
    locks_ += lock ? 1 : -1;
    return Project1::S_OK;
}

QString ThisLibraryPath()
{
    Dl_info info{};
    // dladdr on a function of this code finds the file it was loaded from; the path is empty when
    // it cannot.
    if (dladdr(reinterpret_cast<void *>(&ThisLibraryPath), &info) == 0 || !info.dli_fname) {
        return QString();
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

// Each is one change of the registry: all of its entries are written (or removed), or none.
Project1::HRESULT RegisterServer(const ComponentServer &server)
{
    const QString library = ThisLibraryPath();
    // The lambda runs inside Apply, so the type library and all classes reach the file together or
    // not at all.
    const bool written = ChangeRegistry(server, [&](QSettings &settings) {
        ComponentRegistry::PutTypeLibrary(settings, TypeLibraryEntry(server, library));
        for (const auto &c : server.classes) {
            ComponentRegistry::PutClass(settings, ClassEntry(server, c, library));
        }
    });
    return written ? Project1::S_OK : Project1::SELFREG_E_TYPELIB;
}

Project1::HRESULT UnregisterServer(const ComponentServer &server)
{
    const bool written = ChangeRegistry(server, [&](QSettings &settings) {
        ComponentRegistry::EraseTypeLibrary(settings, Text(server.libid));
        for (const auto &c : server.classes) {
            ComponentRegistry::EraseClass(settings, c.progId, Text(c.clsid));
        }
    });
    return written ? Project1::S_OK : Project1::SELFREG_E_CLASS;
}

Project1::HRESULT GetClassObject(const ComponentServer &server, const Project1::GUID *rclsid,
                                 const Project1::GUID *riid, void **ppv)
{
    if (!rclsid || !riid || !ppv) {
        return Project1::E_POINTER;
    }
    *ppv = nullptr;
    // Only the class-factory interface is served; the pointer stored in the class entry is handed
    // out as it is.
    if (*riid != Project1::IID_IClassFactory) {
        return Project1::E_NOINTERFACE;
    }
    for (const auto &c : server.classes) {
        if (c.clsid == *rclsid) {
            *ppv = c.factory;
            return Project1::S_OK;
        }
    }
    return Project1::CLASS_E_CLASSNOTAVAILABLE;
}

Project1::HRESULT CanUnloadNow(const ComponentServer &server)
{
    // S_FALSE keeps the library loaded while objects are alive or the server is locked.
    return server.inUse() ? Project1::S_FALSE : Project1::S_OK;
}

} // namespace ulvo
