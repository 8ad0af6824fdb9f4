// The library's entry points: self-registration in the component registry, the class factory of
// the modem-link object, the unload query and the version our loader checks.

#include "platform/ComponentAbi.h"
#include "platform/ComponentRegistry.h"
#include "remote/modemlink/ModemLinkObject.h"

#include <QFileInfo>

#include <dlfcn.h>

// extern "C" keeps the entry points unmangled, and default visibility keeps them exported even
// when the library is built with hidden symbols, so the loader can find them by name.
#define MODEMLINK_EXPORT extern "C" __attribute__((visibility("default")))

namespace modemlink {

namespace {

constexpr const char *Version = "1.0";

QString Text(const Project1::GUID &id)
{
    return QString::fromStdString(Project1::ToString(id));
}

QString LibraryPath()
{
    Dl_info info{};
    // dladdr on a function of this library finds the shared object that holds it; when that fails
    // the result is an empty path.
    if (dladdr(reinterpret_cast<void *>(&LibraryPath), &info) == 0 || !info.dli_fname) {
        return QString();
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

ulvo::ComponentClass ClassEntry(const QString &library)
{
    ulvo::ComponentClass entry;
    entry.progId = ModemLinkLib::ProgID_ModemLink;
    entry.clsid = Text(ModemLinkLib::CLSID_ModemLink);
    entry.libraryPath = library;
    entry.threadingModel = "Apartment";
    entry.typeLib = Text(ModemLinkLib::LIBID_ModemLink);
    entry.version = Version;
    return entry;
}

ulvo::TypeLibrary TypeLibraryEntry(const QString &library)
{
    ulvo::TypeLibrary entry;
    entry.libid = Text(ModemLinkLib::LIBID_ModemLink);
    entry.name = ModemLinkLib::LibraryName;
    entry.description = ModemLinkLib::LibraryDescription;
    entry.version = Version;
    entry.locale = "0x0409";
    entry.path = library;
    return entry;
}

class ClassFactory final : public ModemLinkLib::IClassFactory
{
public:
    // Each successful call makes a new object that the caller owns and ends through Release.
    Project1::HRESULT CreateInstance(QWidget *, const Project1::GUID &riid, void **ppv) override
    {
        if (!ppv) {
            return Project1::E_POINTER;
        }
        *ppv = nullptr;
        if (riid != ModemLinkLib::IID__ModemLink) {
            return Project1::E_NOINTERFACE;
        }
        *ppv = static_cast<ModemLinkLib::_ModemLink *>(new ModemLinkObject);
        return Project1::S_OK;
    }

    Project1::HRESULT LockServer(bool lock) override
    {
        // Locks nest: each true adds one, each false takes one away, and only a count of zero lets
        // DllUnloadNow say yes.
        locks_ += lock ? 1 : -1;
        return Project1::S_OK;
    }

    int Locks() const { return locks_; }

private:
    int locks_ = 0;
};

ClassFactory &Factory()
{
    // One factory, created on first use, is handed out by every DllGetClassObject call; it has no
    // reference count of its own.
    static ClassFactory factory;
    return factory;
}

} // namespace

} // namespace modemlink

using namespace modemlink;

MODEMLINK_EXPORT Project1::HRESULT DllRegisterServer()
{
    const ulvo::ComponentRegistry registry;
    const QString library = LibraryPath();
    // The type library goes in first; when it fails, the class is not written.
    if (!registry.WriteTypeLibrary(TypeLibraryEntry(library), nullptr)) {
        return Project1::SELFREG_E_TYPELIB;
    }
    return registry.WriteClass(ClassEntry(library), nullptr) ? Project1::S_OK : Project1::SELFREG_E_CLASS;
}

MODEMLINK_EXPORT Project1::HRESULT DllUnregisterServer()
{
    const ulvo::ComponentRegistry registry;
    // Both removals are attempted even when the first fails, and the result is S_OK only when both
    // succeeded.
    const bool typeLibRemoved = registry.RemoveTypeLibrary(Text(ModemLinkLib::LIBID_ModemLink), nullptr);
    const bool classRemoved =
        registry.RemoveClass(ModemLinkLib::ProgID_ModemLink, Text(ModemLinkLib::CLSID_ModemLink), nullptr);
    return typeLibRemoved && classRemoved ? Project1::S_OK : Project1::SELFREG_E_CLASS;
}

MODEMLINK_EXPORT Project1::HRESULT DllGetClassObject(const Project1::GUID *rclsid, const Project1::GUID *riid,
                                                     void **ppv)
{
    if (!rclsid || !riid || !ppv) {
        return Project1::E_POINTER;
    }
    *ppv = nullptr;
    // The interface is checked before the class, so a wrong interface gives E_NOINTERFACE even for
    // an unknown class.
    if (*riid != Project1::IID_IClassFactory) {
        return Project1::E_NOINTERFACE;
    }
    if (*rclsid != ModemLinkLib::CLSID_ModemLink) {
        return Project1::CLASS_E_CLASSNOTAVAILABLE;
    }
    *ppv = static_cast<ModemLinkLib::IClassFactory *>(&Factory());
    return Project1::S_OK;
}

MODEMLINK_EXPORT Project1::HRESULT DllCanUnloadNow()
{
    // Unloading is refused while any object is alive or any lock is held.
    return ModemLinkObject::Instances() != 0 || Factory().Locks() != 0 ? Project1::S_FALSE : Project1::S_OK;
}

MODEMLINK_EXPORT uint32_t UlvoComponentVersion(void)
{
    // This is the ABI constant compiled into the library, not the registration Version string.
    return ulvo::UlvoComponentAbiVersion;
}
