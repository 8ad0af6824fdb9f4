#pragma once

// Named values under registry keys, kept in the same registry file as the component classes
// (see ComponentRegistry.h). A key path "SOFTWARE\Vendor\Product" under a root is stored as the
// settings group "<root name>/SOFTWARE/Vendor/Product".

#include <QString>

#include <cstdint>

namespace ulvo {

// The predefined roots, with the values their handles have on the system the game came from.
inline constexpr int32_t HKEY_CLASSES_ROOT = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t HKEY_CURRENT_USER = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t HKEY_LOCAL_MACHINE = static_cast<int32_t>(0x80000002u);
inline constexpr int32_t HKEY_USERS = static_cast<int32_t>(0x80000003u);

// Reads value SubKeyRef of key KeyName under KeyRoot into KeyVal. False, with KeyVal empty,
// when the root, key or value does not exist or the value's text does not fit a 1024-byte buffer.
bool GetKeyValue(int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal);

// Writes a text value, rewriting the registry file as ComponentRegistry::Apply does; false when
// that cannot be done (the file is then as it was).
bool SetKeyValue(int32_t KeyRoot, const QString &KeyName, const QString &SubKeyRef, const QString &value);

} // namespace ulvo
