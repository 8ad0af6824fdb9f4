// A library that a registry entry may name in place of the card library: its class-object entry
// point answers "done" with a pointer to nothing. Built as one with no component version (some
// other program's library) and as one with a version this program does not know (a stale build).
#include "controls/include/Project1.h"
#include "platform/ComponentAbi.h"

#include <cstdint>

#define JUNK_EXPORT extern "C" __attribute__((visibility("default")))

JUNK_EXPORT Project1::HRESULT DllGetClassObject(const Project1::GUID *, const Project1::GUID *, void **ppv)
{
    *ppv = reinterpret_cast<void *>(std::uintptr_t{16});
    return Project1::S_OK;
}

#ifdef STALE_COMPONENT
JUNK_EXPORT uint32_t UlvoComponentVersion()
{
    return ulvo::UlvoComponentAbiVersion + 1;
}
#endif
