// The library's entry points (ULVO_COMPONENT_ENTRY_POINTS): the two controls it serves, their
// factories and what keeps it loaded. Only these four and the version the loader checks are exported.

#include "controls/ControlModule.h"
#include "controls/UserControl1.h"
#include "controls/UserControl2.h"
#include "controls/include/Project1.h"
#include "platform/ComponentServer.h"

namespace pavlune {

namespace {

// The sheets are bound before the first control exists, whichever interface is asked for.
void *CreateCard(QWidget *parent, const Project1::GUID &riid)
{
    Main();
    return riid == Project1::IID__UserControl1
               ? static_cast<Project1::_UserControl1 *>(new UserControl1(parent))
               : nullptr;
}

void *CreateStack(QWidget *parent, const Project1::GUID &riid)
{
    Main();
    return riid == Project1::IID__UserControl2
               ? static_cast<Project1::_UserControl2 *>(new UserControl2(parent))
               : nullptr;
}

bool InUse()
{
    const ControlModule &m = Module();
    return m.CardInstances != 0 || m.StackInstances != 0 || m.ServerLocks != 0;
}

const ulvo::ComponentServer &Server()
{
    static ulvo::ComponentFactory cards(CreateCard, Module().ServerLocks);
    static ulvo::ComponentFactory stacks(CreateStack, Module().ServerLocks);
    static const ulvo::ComponentServer server{
        Project1::LIBID_Project1,
        Project1::LibraryName,
        Project1::LibraryDescription,
        QString("%1.%2").arg(Project1::VersionMajor).arg(Project1::VersionMinor),
        QString("0x%1").arg(Project1::LibraryLocale, 4, 16, QChar('0')),
        {{Project1::ProgID_UserControl1, Project1::CLSID_UserControl1, &cards,
          Project1::ToolboxBitmap_UserControl1},
         {Project1::ProgID_UserControl2, Project1::CLSID_UserControl2, &stacks,
          Project1::ToolboxBitmap_UserControl2}},
        InUse};
    return server;
}

} // namespace

} // namespace pavlune

ULVO_COMPONENT_ENTRY_POINTS(pavlune::Server)
