#pragma once

// Where a number leads and where a call is awaited: the phone book, an INI file beside the
// component registry (phonebook.ini).
//
//   7001=192.168.1.20:47520      ; number=host:port
//   [Line]
//   ListenPort=47520             ; the port AwaitCall listens on (ULVO_MODEM_LISTEN_PORT wins)
//   ListenAddress=0.0.0.0        ; the address it listens on

#include <QString>

#include <cstdint>
#include <optional>

namespace modemlink {

struct Address
{
    QString host;
    uint16_t port = 0;
};

// The phone book's file: beside the component registry the program reads.
QString PhoneBookPath();
// The number's host and port: its phone-book entry, else, for 1 to 5 digits, that port on this
// machine; none for anything else.
std::optional<Address> LookUpNumber(const QString &number);
// Where AwaitCall listens (port 0: any free port).
Address ListenAddress();

} // namespace modemlink
