/*
 * Resolves dialled numbers and the listening address from the INI phone book in the component
 * registry's directory, reading the file afresh on every call. LookUpNumber prefers a book entry
 * of the form host:port and otherwise takes a bare number as a port on 127.0.0.1. ListenAddress
 * combines the [Line] keys with an environment override. Both parse ports through Port, which
 * bounds them to 0..65535.
 */
#include "remote/modemlink/PhoneBook.h"

#include "platform/ComponentRegistry.h"
#include "remote/modemlink/include/ModemLink.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace modemlink {

namespace {

// Trims, then rejects anything that is not an unsigned number up to 65535: empty text or "70000"
// give none, while "0" passes and each caller decides what zero means.
std::optional<uint16_t> Port(const QString &text)
{
    bool ok = false;
    const uint port = text.trimmed().toUInt(&ok);
    return (ok && port <= 65535) ? std::optional<uint16_t>(static_cast<uint16_t>(port)) : std::nullopt;
}

} // namespace

QString PhoneBookPath()
{
    return QFileInfo(ulvo::ComponentRegistry::DefaultFilePath()).absolutePath() + "/" +
           ModemLinkLib::PhoneBookFileName;
}

std::optional<Address> LookUpNumber(const QString &number)
{
    const QString key = number.trimmed();
    const QSettings book(PhoneBookPath(), QSettings::IniFormat);
    const QString entry = key.isEmpty() ? QString() : book.value(key).toString();
    if (!entry.isEmpty()) {
        const qsizetype colon = entry.lastIndexOf(':');
        const auto port = colon > 0 ? Port(entry.mid(colon + 1)) : std::nullopt;
        // A book entry that does not parse gives none and never falls back to reading the number
        // as a bare port.
        if (!port || *port == 0) {
            return std::nullopt;
        }
        return Address{entry.left(colon).trimmed(), *port};
    }
    // Only plain digits are let through: "+7001" and "7001x" fail here, and "99999" still fails in
    // Port.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    const auto port = digits.match(key).hasMatch() ? Port(key) : std::nullopt;
    if (!port || *port == 0) {
        return std::nullopt;
    }
    return Address{QStringLiteral("127.0.0.1"), *port};
}

Address ListenAddress()
{
    const QSettings book(PhoneBookPath(), QSettings::IniFormat);
    Address address;
    address.host = book.value("Line/ListenAddress", QStringLiteral("0.0.0.0")).toString();
    const auto overridden = Port(qEnvironmentVariable(ModemLinkLib::ListenPortVariable));
    const auto configured = Port(book.value("Line/ListenPort").toString());
    // The environment variable wins over the book, and the book over the default; a 0 from either
    // is kept and means any free port.
    address.port = overridden ? *overridden : configured ? *configured : ModemLinkLib::DefaultListenPort;
    return address;
}

} // namespace modemlink
