#pragma once

// The entry points every component library of ours exports, written once: registering its type
// library and classes in the component registry (ComponentRegistry), removing them again, handing
// out the class factory of a class and telling whether the library may be unloaded. A library
// only states what it serves:
//
//   const ulvo::ComponentServer &Server()
//   {
//       static ulvo::ComponentFactory factory(CreateThing, locks);
//       static const ulvo::ComponentServer server{LIBID_Thing, "Thing", "Things", "1.0", "0x0409",
//                                                 {{"Thing.Thing", CLSID_Thing, &factory}}, InUse};
//       return server;
//   }
//   ULVO_COMPONENT_ENTRY_POINTS(Server)

#include "controls/include/Project1.h"
#include "platform/ComponentAbi.h"

#include <QString>

#include <vector>

class QWidget;

namespace ulvo {

// The class factory of one class.
class ComponentFactory final : public Project1::IClassFactory
{
public:
    // A new object seen through the interface riid, or null when the class has no such interface.
    using Create = void *(*)(QWidget *parent, const Project1::GUID &riid);

    // locks counts LockServer's holds, for the library's unload query.
    ComponentFactory(Create create, int &locks) : create_(create), locks_(locks) {}

    Project1::HRESULT CreateInstance(QWidget *parent, const Project1::GUID &riid, void **ppv) override;
    Project1::HRESULT LockServer(bool lock) override;

private:
    Create create_;
    int &locks_;
};

struct ComponentServer
{
    struct Class
    {
        const char *progId;
        Project1::GUID clsid;
        Project1::IClassFactory *factory;
        // A control's toolbox picture (a resource number of the library); -1: the class is no control.
        int toolboxBitmap = -1;
    };

    Project1::GUID libid;
    QString name;
    QString description;
    QString version;
    QString locale;
    std::vector<Class> classes;
    // Objects alive or the server locked: the library must stay loaded.
    bool (*inUse)();
};

Project1::HRESULT RegisterServer(const ComponentServer &server);
Project1::HRESULT UnregisterServer(const ComponentServer &server);
Project1::HRESULT GetClassObject(const ComponentServer &server, const Project1::GUID *rclsid,
                                 const Project1::GUID *riid, void **ppv);
Project1::HRESULT CanUnloadNow(const ComponentServer &server);

// The file of the shared library (or program) this code is linked into.
QString ThisLibraryPath();

} // namespace ulvo

#define ULVO_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))

// Defines the four exported entry points of a library from its ComponentServer, given by a
// function that returns it, and the version our loader checks before it calls any of them.
#define ULVO_COMPONENT_ENTRY_POINTS(server)                                                                  \
    ULVO_COMPONENT_EXPORT uint32_t UlvoComponentVersion(void)                                                \
    {                                                                                                        \
        return ulvo::UlvoComponentAbiVersion;                                                                \
    }                                                                                                        \
    ULVO_COMPONENT_EXPORT Project1::HRESULT DllRegisterServer()                                              \
    {                                                                                                        \
        return ulvo::RegisterServer(server());                                                               \
    }                                                                                                        \
    ULVO_COMPONENT_EXPORT Project1::HRESULT DllUnregisterServer()                                            \
    {                                                                                                        \
        return ulvo::UnregisterServer(server());                                                             \
    }                                                                                                        \
    ULVO_COMPONENT_EXPORT Project1::HRESULT DllGetClassObject(const Project1::GUID *rclsid,                  \
                                                              const Project1::GUID *riid, void **ppv)        \
    {                                                                                                        \
        return ulvo::GetClassObject(server(), rclsid, riid, ppv);                                            \
    }                                                                                                        \
    ULVO_COMPONENT_EXPORT Project1::HRESULT DllCanUnloadNow()                                                \
    {                                                                                                        \
        return ulvo::CanUnloadNow(server());                                                                 \
    }
