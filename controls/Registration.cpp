// The library's entry points: self-registration in the component registry, the class factory of
// the two controls and the unload query, and the version the loader checks before it calls any
// of them. Only these five are exported.

#include "controls/ControlModule.h"
#include "controls/UserControl1.h"
#include "controls/UserControl2.h"
#include "controls/include/Project1.h"
#include "platform/ComponentAbi.h"
#include "platform/ComponentRegistry.h"

#include <array>

#define PAVLUNE_EXPORT extern "C" __attribute__((visibility("default")))

namespace pavlune {

namespace {

struct ControlClass
{
    const char *progId;
    Project1::GUID clsid;
    int toolboxBitmap;
};

constexpr std::array<ControlClass, 2> Classes = {{
    {Project1::ProgID_UserControl1, Project1::CLSID_UserControl1, Project1::ToolboxBitmap_UserControl1},
    {Project1::ProgID_UserControl2, Project1::CLSID_UserControl2, Project1::ToolboxBitmap_UserControl2},
}};

QString Text(const Project1::GUID &id)
{
    return QString::fromStdString(Project1::ToString(id));
}

QString Version()
{
    return QString("%1.%2").arg(Project1::VersionMajor).arg(Project1::VersionMinor);
}

ulvo::ComponentClass ClassEntry(const ControlClass &c, const QString &library)
{
    ulvo::ComponentClass entry;
    entry.progId = c.progId;
    entry.clsid = Text(c.clsid);
    entry.libraryPath = library;
    entry.threadingModel = "Apartment";
    entry.control = true;
    entry.toolboxBitmap = QString("%1,%2").arg(library).arg(c.toolboxBitmap);
    entry.typeLib = Text(Project1::LIBID_Project1);
    entry.version = Version();
    return entry;
}

ulvo::TypeLibrary TypeLibraryEntry(const QString &library)
{
    ulvo::TypeLibrary entry;
    entry.libid = Text(Project1::LIBID_Project1);
    entry.name = Project1::LibraryName;
    entry.description = Project1::LibraryDescription;
    entry.version = Version();
    entry.locale = QString("0x%1").arg(Project1::LibraryLocale, 4, 16, QChar('0'));
    entry.path = library;
    return entry;
}

class ClassFactory final : public Project1::IClassFactory
{
public:
    explicit ClassFactory(const Project1::GUID &clsid) : clsid_(clsid) {}

    Project1::HRESULT CreateInstance(QWidget *parent, const Project1::GUID &riid, void **ppv) override
    {
        if (!ppv) {
            return Project1::E_POINTER;
        }
        *ppv = nullptr;
        Main();
        if (clsid_ == Project1::CLSID_UserControl1 && riid == Project1::IID__UserControl1) {
            *ppv = static_cast<Project1::_UserControl1 *>(new UserControl1(parent));
        } else if (clsid_ == Project1::CLSID_UserControl2 && riid == Project1::IID__UserControl2) {
            *ppv = static_cast<Project1::_UserControl2 *>(new UserControl2(parent));
        } else {
            return Project1::E_NOINTERFACE;
        }
        return Project1::S_OK;
    }

    Project1::HRESULT LockServer(bool lock) override
    {
        Module().ServerLocks += lock ? 1 : -1;
        return Project1::S_OK;
    }

private:
    Project1::GUID clsid_;
};

} // namespace

} // namespace pavlune

using namespace pavlune;

PAVLUNE_EXPORT uint32_t UlvoComponentVersion()
{
    return ulvo::UlvoComponentAbiVersion;
}

PAVLUNE_EXPORT Project1::HRESULT DllRegisterServer()
{
    const ulvo::ComponentRegistry registry;
    const QString library = LibraryPath();
    if (!registry.WriteTypeLibrary(TypeLibraryEntry(library), nullptr)) {
        return Project1::SELFREG_E_TYPELIB;
    }
    for (const auto &c : Classes) {
        if (!registry.WriteClass(ClassEntry(c, library), nullptr)) {
            return Project1::SELFREG_E_CLASS;
        }
    }
    return Project1::S_OK;
}

PAVLUNE_EXPORT Project1::HRESULT DllUnregisterServer()
{
    const ulvo::ComponentRegistry registry;
    bool removed = registry.RemoveTypeLibrary(Text(Project1::LIBID_Project1), nullptr);
    for (const auto &c : Classes) {
        removed = registry.RemoveClass(c.progId, Text(c.clsid), nullptr) && removed;
    }
    return removed ? Project1::S_OK : Project1::SELFREG_E_CLASS;
}

PAVLUNE_EXPORT Project1::HRESULT DllGetClassObject(const Project1::GUID *rclsid, const Project1::GUID *riid,
                                                   void **ppv)
{
    static ClassFactory factory1(Project1::CLSID_UserControl1);
    static ClassFactory factory2(Project1::CLSID_UserControl2);
    if (!rclsid || !riid || !ppv) {
        return Project1::E_POINTER;
    }
    *ppv = nullptr;
    if (*riid != Project1::IID_IClassFactory) {
        return Project1::E_NOINTERFACE;
    }
    if (*rclsid == Project1::CLSID_UserControl1) {
        *ppv = static_cast<Project1::IClassFactory *>(&factory1);
    } else if (*rclsid == Project1::CLSID_UserControl2) {
        *ppv = static_cast<Project1::IClassFactory *>(&factory2);
    } else {
        return Project1::CLASS_E_CLASSNOTAVAILABLE;
    }
    return Project1::S_OK;
}

PAVLUNE_EXPORT Project1::HRESULT DllCanUnloadNow()
{
    const ControlModule &m = Module();
    const bool alive = m.CardInstances != 0 || m.StackInstances != 0 || m.ServerLocks != 0;
    return alive ? Project1::S_FALSE : Project1::S_OK;
}
