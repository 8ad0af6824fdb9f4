// The library's entry points: those of every component library (ULVO_COMPONENT_ENTRY_POINTS)
// for the modem-link class.

#include "platform/ComponentServer.h"
#include "remote/modemlink/ModemLinkObject.h"

namespace modemlink {

namespace {

int locks = 0;

void *Create(QWidget *, const Project1::GUID &riid)
{
    return riid == ModemLinkLib::IID__ModemLink ? static_cast<ModemLinkLib::_ModemLink *>(new ModemLinkObject)
                                                : nullptr;
}

bool InUse()
{
    return ModemLinkObject::Instances() != 0 || locks != 0;
}

const ulvo::ComponentServer &Server()
{
    static ulvo::ComponentFactory factory(Create, locks);
    static const ulvo::ComponentServer server{
        ModemLinkLib::LIBID_ModemLink,
        ModemLinkLib::LibraryName,
        ModemLinkLib::LibraryDescription,
        "1.0",
        "0x0409",
        {{ModemLinkLib::ProgID_ModemLink, ModemLinkLib::CLSID_ModemLink, &factory}},
        InUse};
    return server;
}

} // namespace

} // namespace modemlink

ULVO_COMPONENT_ENTRY_POINTS(modemlink::Server)
