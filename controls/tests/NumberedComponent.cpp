// A component library that serves the class "Numbered.Component<n>", n taken from the environment
// variable NUMBERED_COMPONENT when it is first asked: so that many registrations of different
// components can run at once, each from the same library file.
#include "platform/ComponentServer.h"

#include <QByteArray>

#include <string>

namespace {

int locks = 0;

void *Create(QWidget *, const Project1::GUID &)
{
    return nullptr;
}

const ulvo::ComponentServer &Server()
{
    static const auto number = static_cast<std::uint32_t>(qEnvironmentVariableIntValue("NUMBERED_COMPONENT"));
    static const std::string progId = "Numbered.Component" + std::to_string(number);
    static ulvo::ComponentFactory factory(Create, locks);
    static const ulvo::ComponentServer server{
        {0x4E000000u + number, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}},
        "Numbered",
        "A numbered component",
        "1.0",
        "0x0409",
        {{progId.c_str(), {0x4E100000u + number, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}}, &factory}},
        [] { return locks != 0; }};
    return server;
}

} // namespace

ULVO_COMPONENT_ENTRY_POINTS(Server)
