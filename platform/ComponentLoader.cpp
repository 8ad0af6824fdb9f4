/*
 * Turns an identifier into a live control or component object. The registry supplies the library
 * path and class identifier, and OpenFactory checks that class against the one compiled in, loads
 * the library with dlopen and asks it for its class factory, which then creates the object.
 * CreateControl wraps a widget-backed result in a ControlHandle, which owns the widget and passes
 * the control's four events to std::function handlers through a lazily made EventRelay. Each step
 * that fails writes its reason into one shared string, which becomes the caller's error message
 * with a registration hint.
 */
#include "platform/ComponentLoader.h"

#include "platform/ComponentRegistry.h"

#include <dlfcn.h>

#include <array>
#include <utility>

namespace ulvo {

namespace {

// Appended to every CreateControl failure message, after the specific reason.
constexpr const char *RegisterHint =
    "Register the control library with: pavlune-register <path to libPavlune.so> "
    "(the tool beside the program registers the library beside it)";

// One class this program can create: the programmatic identifier the caller passes, and the class
// and interface identifiers compiled in from Project1 that the registry entry and the factory must
// match.
struct KnownClass
{
    const char *progId;
    Project1::GUID clsid;
    Project1::GUID iid;
};

// CreateControl refuses any identifier not listed here before it searches the registry.
constexpr std::array<KnownClass, 2> KnownClasses = {{
    {Project1::ProgID_UserControl1, Project1::CLSID_UserControl1, Project1::IID__UserControl1},
    {Project1::ProgID_UserControl2, Project1::CLSID_UserControl2, Project1::IID__UserControl2},
}};

// Exact, case-sensitive comparison of QString with the C string; null when no listed class
// matches.
const KnownClass *FindKnownClass(const QString &progId)
{
    for (const auto &known : KnownClasses) {
        if (progId == known.progId) {
            return &known;
        }
    }
    return nullptr;
}

// The library's factory for the registered class, or null with the reason in *why.
Project1::IClassFactory *OpenFactory(const ComponentClass &entry, const Project1::GUID &clsid, QString *why)
{
    // Both identifiers are compared as text. A registry entry that maps the name to another class
    // is refused before dlopen, so no library is loaded for it.
    if (entry.clsid != QString::fromStdString(Project1::ToString(clsid))) {
        *why = QString("the registry maps \"%1\" to class %2, which is not the class %3 this program expects")
                   .arg(entry.progId, entry.clsid, QString::fromStdString(Project1::ToString(clsid)));
        return nullptr;
    }
    // Kept open for the life of the process: see the header.
    void *library = dlopen(entry.libraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW on the line above makes a library with unresolved symbols fail here, not at a later
    // call; dlerror supplies the loader's reason for the message.
    if (!library) {
        *why = QString("the control library %1 registered for \"%2\" cannot be loaded (%3)")
                   .arg(entry.libraryPath, entry.progId, QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    // The library must export the C entry point DllGetClassObject. The dlopen handle is not closed
    // on this or any later failure path.
    auto getClassObject =
        reinterpret_cast<Project1::DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
    if (!getClassObject) {
        *why = QString("%1, registered for \"%2\", is not a control library: it has no DllGetClassObject")
                   .arg(entry.libraryPath, entry.progId);
        return nullptr;
    }
    void *factory = nullptr;
    // A result other than S_OK and a null factory both count as failure.
    if (getClassObject(&clsid, &Project1::IID_IClassFactory, &factory) != Project1::S_OK || !factory) {
        *why = QString("the control library %1 does not provide class %2 of \"%3\"")
                   .arg(entry.libraryPath, entry.clsid, entry.progId);
        return nullptr;
    }
    // The pointer is read as an IClassFactory because IID_IClassFactory was the interface
    // requested.
    return static_cast<Project1::IClassFactory *>(factory);
}

} // namespace

// The sink the card control is advised of. Each event callback runs the handler in its slot only
// when one is set, so an event with nothing connected is ignored.
class ControlHandle::EventRelay final : public Project1::__UserControl1
{
public:
    std::function<void()> onClick, onDblclick, onMouseDown, onMouseMove;

    void click() override { Raise(onClick); }
    void Dblclick() override { Raise(onDblclick); }
    void MouseDown() override { Raise(onMouseDown); }
    void MouseMove() override { Raise(onMouseMove); }

    // Maps a dispatch identifier to its handler slot; any other identifier gives null, which
    // Connect reports as false.
    std::function<void()> *Slot(Project1::DISPID event)
    {
        switch (event) {
        case Project1::DispId1::click:
            return &onClick;
        case Project1::DispId1::Dblclick:
            return &onDblclick;
        case Project1::DispId1::MouseDown:
            return &onMouseDown;
        case Project1::DispId1::MouseMove:
            return &onMouseMove;
        default:
            return nullptr;
        }
    }

private:
    static void Raise(const std::function<void()> &handler)
    {
        if (handler) {
            handler();
        }
    }
};

ControlHandle::ControlHandle() = default;

// The source's pointers are exchanged to null and its widget is cleared, so the moved-from
// handle's Reset finds no widget and deletes nothing.
ControlHandle::ControlHandle(ControlHandle &&other) noexcept
    : widget_(std::move(other.widget_)), card_(std::exchange(other.card_, nullptr)),
      stack_(std::exchange(other.stack_, nullptr)), relay_(std::move(other.relay_))
{
    other.widget_.clear();
}

ControlHandle &ControlHandle::operator=(ControlHandle &&other) noexcept
{
    if (this != &other) {
        // This handle's own widget is destroyed first, before it takes the other's.
        Reset();
        widget_ = std::move(other.widget_);
        other.widget_.clear();
        card_ = std::exchange(other.card_, nullptr);
        stack_ = std::exchange(other.stack_, nullptr);
        relay_ = std::move(other.relay_);
    }
    return *this;
}

ControlHandle::~ControlHandle()
{
    Reset();
}

// The relay is unadvised before the widget is deleted, so the control keeps no pointer to the
// relay freed below. widget_ is a QPointer: if the parent already deleted the widget it reads null
// and neither step runs.
void ControlHandle::Reset()
{
    if (widget_) {
        if (card_) {
            card_->Advise(nullptr);
        }
        delete widget_.data();
    }
    widget_.clear();
    card_ = nullptr;
    stack_ = nullptr;
    relay_.reset();
}

// Fails when the handle holds no UserControl1 (empty, or a UserControl2). One relay is made on
// first use and reused; each call replaces one slot's handler, keeps the others, and advises the
// same relay again.
bool ControlHandle::Connect(Project1::DISPID event, std::function<void()> handler)
{
    if (!Card()) {
        return false;
    }
    if (!relay_) {
        relay_ = std::make_unique<EventRelay>();
    }
    std::function<void()> *slot = relay_->Slot(event);
    if (!slot) {
        return false;
    }
    *slot = std::move(handler);
    card_->Advise(relay_.get());
    return true;
}

// Steps: known class, registry entry by name, factory by class, instance with the parent widget,
// then the interface the known class names decides which pointer is set.
ControlHandle CreateControl(const QString &progId, QWidget *parent, QString *error,
                            const QString &registryFile)
{
    QString why;
    ControlHandle handle;
    // The constructor only stores the path; the file is first read by FindClass.
    const ComponentRegistry registry(registryFile.isEmpty() ? ComponentRegistry::DefaultFilePath()
                                                            : registryFile);
    const KnownClass *known = FindKnownClass(progId);
    if (!known) {
        why = QString("\"%1\" is not a control of the library Project1").arg(progId);
    } else if (auto entry = registry.FindClass(progId, &why)) {
        if (Project1::IClassFactory *factory = OpenFactory(*entry, known->clsid, &why)) {
            void *object = nullptr;
            if (factory->CreateInstance(parent, known->iid, &object) != Project1::S_OK || !object) {
                why = QString("the control library %1 failed to create it").arg(entry->libraryPath);
            } else if (known->iid == Project1::IID__UserControl1) {
                handle.card_ = static_cast<Project1::_UserControl1 *>(object);
                handle.widget_ = handle.card_->Widget();
            } else {
                handle.stack_ = static_cast<Project1::_UserControl2 *>(object);
                handle.widget_ = handle.stack_->Widget();
            }
        }
    }
    // The handle counts as empty whenever its widget pointer is null, including after any failed
    // step above.
    if (!handle && error) {
        *error = QString("Cannot create the control \"%1\": %2. %3").arg(progId, why, RegisterHint);
    }
    return handle;
}

// Unlike CreateControl, there is no known-class list: any class the registry names is tried, with
// no parent widget and the caller's interface.
void *CreateComponentObject(const Project1::GUID &clsid, const Project1::GUID &iid, const char *hint,
                            QString *error, const QString &registryFile)
{
    QString why;
    void *object = nullptr;
    const ComponentRegistry registry(registryFile.isEmpty() ? ComponentRegistry::DefaultFilePath()
                                                            : registryFile);
    const QString id = QString::fromStdString(Project1::ToString(clsid));
    if (auto entry = registry.FindClassById(id, &why)) {
        if (Project1::IClassFactory *factory = OpenFactory(*entry, clsid, &why)) {
            if (factory->CreateInstance(nullptr, iid, &object) != Project1::S_OK || !object) {
                why = QString("the component library %1 failed to create it").arg(entry->libraryPath);
                // Null again after a failed CreateInstance, so no partial output is returned.
                object = nullptr;
            }
        }
    }
    if (!object && error) {
        *error = QString("Cannot create the component %1: %2. %3").arg(id, why, hint);
    }
    return object;
}

} // namespace ulvo
