#pragma once

// Project1: the published interface of the control library Pavlune (libPavlune.so).
//
// A host includes this header and nothing else of the library; it never links libPavlune.so.
// It finds the library through the component registry and creates the controls by their
// programmatic identifiers (see platform/ComponentLoader.h), then talks to them only through
// the abstract interfaces below. Host and library must be built from the same header.
//
// Calling conventions, as in a dual dispatch interface:
// - every member returns a status code (S_OK on success);
// - properties are passed by reference: put_X(&value), get_X(&result);
// - the value forms (SetCard, GetCard, ...) are inline conveniences that call the members.
// The controls are widgets: they live on the thread that created them and are owned by their
// parent widget. A control reports no failure to its host: a failing put leaves quietly.

#include <cstdint>
#include <cstdio>
#include <string>

class QWidget;

namespace Project1 {

using HRESULT = std::int32_t;
using DISPID = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID &, const GUID &) = default;
};

// "{8879FE94-CEEE-11D2-A934-C7298219B30F}", the form the registry file keeps.
inline std::string ToString(const GUID &g)
{
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
                  g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                  g.Data4[7]);
    return text;
}

// The type library.
constexpr const char *LibraryName = "Project1";
constexpr const char *LibraryDescription = "A Cntrols For Ulvo Control";
constexpr int VersionMajor = 39;
constexpr int VersionMinor = 0;
constexpr std::uint32_t LibraryLocale = 0x0409;
constexpr GUID LIBID_Project1 = {
    0x8879FE92, 0xCEEE, 0x11D2, {0xA9, 0x34, 0xC7, 0x29, 0x82, 0x19, 0xB3, 0x0F}};

// Type entries.
constexpr GUID CLSID_UserControl1 = {
    0x8879FE94, 0xCEEE, 0x11D2, {0xA9, 0x34, 0xC7, 0x29, 0x82, 0x19, 0xB3, 0x0F}};
constexpr GUID IID__UserControl1 = {
    0x6A16C9DC, 0xC3F6, 0x4046, {0xA9, 0xDD, 0xE0, 0xD1, 0x2D, 0x7E, 0x57, 0x96}};
constexpr GUID DIID___UserControl1 = {
    0x424F93E1, 0xCB36, 0x4096, {0xB0, 0xD8, 0x5E, 0x7D, 0xDB, 0x04, 0x2D, 0xA0}};
constexpr GUID CLSID_UserControl2 = {
    0xEFC4C5B9, 0xD38F, 0x11D2, {0xA9, 0x34, 0xF5, 0xA7, 0x6B, 0x40, 0xD8, 0x0B}};
constexpr GUID IID__UserControl2 = {
    0x0D01702D, 0x4CA8, 0x418E, {0x90, 0xF4, 0xD7, 0x57, 0xD6, 0x00, 0xE8, 0x42}};
constexpr GUID DIID___UserControl2 = {
    0x507CE568, 0x22D8, 0x479D, {0xBB, 0x0C, 0x94, 0x38, 0x23, 0x9F, 0x44, 0xE3}};
constexpr GUID GUID_mycnstOrientationType = {
    0xE0B7A2DD, 0x7E9E, 0x4528, {0xAA, 0x18, 0x31, 0x40, 0x9E, 0xAA, 0xEA, 0xB7}};
constexpr GUID GUID_mycnstCard = {
    0x47E25FEE, 0x7F24, 0x4BF9, {0x9D, 0x35, 0xE1, 0xE2, 0x46, 0x5C, 0x50, 0xB8}};
// The system's class-factory interface, handed out by DllGetClassObject.
constexpr GUID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Programmatic identifiers under which the two classes are registered.
constexpr const char *ProgID_UserControl1 = "Project1.UserControl1";
constexpr const char *ProgID_UserControl2 = "Project1.UserControl2";
// Toolbox pictures in the library's resources.
constexpr int ToolboxBitmap_UserControl1 = 30000;
constexpr int ToolboxBitmap_UserControl2 = 30001;

enum mycnstOrientationType : std::int32_t {
    mycnstver = 1, // vertical stack
    mycnstHor = 2, // horizontal stack
};

// clang-format off
enum mycnstCard : std::int32_t {
    mycnstOldDinar = 1, mycnstGirlDinar = 2, mycnstBoyDinar = 3, mycnstTenDinar = 4, mycnstNineDinar = 5,
    mycnstEigthDinar = 6, mycnstSevenDinar = 7, mycnstSixDinar = 8, mycnstFiveDinar = 9, mycnstFourDinar = 10,
    mycnstThreeDinar = 11, mycnstTwoDinar = 12, mycnstAceDinar = 13,
    mycnstOldHart = 14, mycnstGirlHart = 15, mycnstBoyHart = 16, mycnstTenHart = 17, mycnstNineHart = 18,
    mycnstEigthHart = 19, mycnstSevenHart = 20, mycnstSixHart = 21, mycnstFiveHart = 22, mycnstFourHart = 23,
    mycnstThreeHart = 24, mycnstTwoHart = 25, mycnstAceHart = 26,
    mycnstOldSbat = 27, mycnstGirlSbat = 28, mycnstBoySbat = 29, mycnstTenSbat = 30, mycnstNineSbat = 31,
    mycnstEigthSbat = 32, mycnstSevenSbat = 33, mycnstSixSbat = 34, mycnstFiveSbat = 35, mycnstFourSbat = 36,
    mycnstThreeSbat = 37, mycnstTwoSbat = 38, mycnstAceSbat = 39,
    mycnstOldBaston = 40, mycnstGirlBaston = 41, mycnstBoyBaston = 42, mycnstTenBaston = 43, mycnstNineBaston = 44,
    mycnstEigthBaston = 45, mycnstSevenBaston = 46, mycnstSixBaston = 47, mycnstFiveBaston = 48,
    mycnstFourBaston = 49, mycnstThreeBaston = 50, mycnstTwoBaston = 51, mycnstAceBaston = 52,
    mycnstWhite = 53,
    mycnstPass = 54,
    mycnstBack = 55,
};
// clang-format on

// Dispatch identifiers of the members and events.
constexpr DISPID DISPID_REFRESH = -550;
namespace DispId1 {
constexpr DISPID GroupNumber = 0x68030001;
constexpr DISPID Card = 0x68030000;
constexpr DISPID RaiseStyle = 0x60030003;
constexpr DISPID NormalStyle = 0x60030004;
constexpr DISPID Refresh = DISPID_REFRESH;
constexpr DISPID click = 1;
constexpr DISPID Dblclick = 2;
constexpr DISPID MouseDown = 3;
constexpr DISPID MouseMove = 4;
} // namespace DispId1
namespace DispId2 {
constexpr DISPID GroupNumber = 0x68030002;
constexpr DISPID CardsNumber = 0x68030001;
constexpr DISPID OrientationType = 0x68030000;
constexpr DISPID Refresh = DISPID_REFRESH;
} // namespace DispId2

// What every control is besides its dispatch interface: a widget that its parent owns.
class IControl
{
public:
    virtual QWidget *Widget() = 0;

protected:
    ~IControl() = default;
};

// Event interface of UserControl1; a host derives from it and overrides what it handles.
// None of the events carries arguments.
class __UserControl1
{
public:
    virtual void click() {}
    virtual void Dblclick() {}
    virtual void MouseDown() {}
    virtual void MouseMove() {}

protected:
    ~__UserControl1() = default;
};

// UserControl1: one card, its back or a black place.
class _UserControl1 : public IControl
{
public:
    virtual HRESULT put_GroupNumber(std::int16_t *GroupIn) = 0;
    virtual HRESULT put_Card(mycnstCard *mycnstSomeCard) = 0;
    virtual HRESULT get_Card(mycnstCard *Card) = 0;
    virtual HRESULT RaiseStyle() = 0;
    virtual HRESULT NormalStyle() = 0;
    virtual HRESULT Refresh() = 0;
    // Connection point of __UserControl1: one sink at a time, nullptr to disconnect.
    // The sink must outlive the control or be disconnected first.
    virtual HRESULT Advise(__UserControl1 *sink) = 0;

    HRESULT SetGroupNumber(int group)
    {
        auto g = static_cast<std::int16_t>(group);
        return put_GroupNumber(&g);
    }
    HRESULT SetCard(int card)
    {
        auto c = static_cast<mycnstCard>(card);
        return put_Card(&c);
    }
    int GetCard()
    {
        mycnstCard c{};
        return get_Card(&c) == S_OK ? c : 0;
    }

protected:
    ~_UserControl1() = default;
};

// Event interface of UserControl2: it raises no events.
class __UserControl2
{
protected:
    ~__UserControl2() = default;
};

// UserControl2: a face-down hand of up to 13 cards that sizes itself.
class _UserControl2 : public IControl
{
public:
    virtual HRESULT put_GroupNumber(std::int16_t *InGroup) = 0;
    virtual HRESULT put_CardsNumber(std::int16_t *myCardsNumberIn) = 0;
    virtual HRESULT get_CardsNumber(std::int16_t *CardsNumber) = 0;
    virtual HRESULT put_OrientationType(mycnstOrientationType *myOrientationTypeIn) = 0;
    virtual HRESULT get_OrientationType(mycnstOrientationType *OrientationType) = 0;
    virtual HRESULT Refresh() = 0;

    HRESULT SetGroupNumber(int group)
    {
        auto g = static_cast<std::int16_t>(group);
        return put_GroupNumber(&g);
    }
    HRESULT SetCardsNumber(int count)
    {
        auto n = static_cast<std::int16_t>(count);
        return put_CardsNumber(&n);
    }
    int GetCardsNumber()
    {
        std::int16_t n = 0;
        return get_CardsNumber(&n) == S_OK ? n : 0;
    }
    HRESULT SetOrientationType(int orientation)
    {
        auto t = static_cast<mycnstOrientationType>(orientation);
        return put_OrientationType(&t);
    }
    int GetOrientationType()
    {
        mycnstOrientationType t{};
        return get_OrientationType(&t) == S_OK ? t : 0;
    }

protected:
    ~_UserControl2() = default;
};

// The factory that DllGetClassObject hands out for either class. CreateInstance makes a new
// control as a child of parent (a top-level widget when parent is null) and returns, in *ppv,
// the interface riid names: IID__UserControl1 or IID__UserControl2.
class IClassFactory
{
public:
    virtual HRESULT CreateInstance(QWidget *parent, const GUID &riid, void **ppv) = 0;
    // Keeps the library answering "in use" to DllCanUnloadNow while locked.
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// The library's four entry points, looked up with dlsym by these names.
// DllRegisterServer/DllUnregisterServer write and remove the entries in the component registry
// (the file named by ULVO_COMPONENT_REGISTRY, else the user's own; see platform/ComponentRegistry.h).
// DllGetClassObject hands out the factory of either class (riid = IID_IClassFactory).
// DllCanUnloadNow answers S_OK when no object of the library is alive, else S_FALSE.
using DllRegisterServerFn = HRESULT (*)();
using DllUnregisterServerFn = HRESULT (*)();
using DllGetClassObjectFn = HRESULT (*)(const GUID *rclsid, const GUID *riid, void **ppv);
using DllCanUnloadNowFn = HRESULT (*)();

} // namespace Project1
