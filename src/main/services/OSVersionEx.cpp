// The names are two tables: the first row that matches a record's platform, version and further
// test names it. Windows reads its record through the version and product-information calls; other
// systems have no such record, so their version comes from the common version object and their name
// is the distribution's, as the mail always gave it there.
#include "services/OSVersionEx.h"

#include "common/OSVersion.h"

#include <QSysInfo>
#include <algorithm>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace dt {

namespace {

// What a name row still asks once its platform, major and minor have matched. RowApplies evaluates
// it against the row's value; ProductInfo matches as freely as None and differs only in where
// WindowsOSName takes the name from.
enum class Test {
    None,        // the row applies
    ServicePack, // the service-pack text, trimmed and in upper case, is this one character
    ProductType, // ProductType equals the value
    Suite,       // SuiteMask has the value's bit
    Metric,      // the desktop metric of that number is not zero
    ProductInfo, // the name is GetProductInfoName's
};

// One candidate name. The meaning of value depends on test: a character code, a product type, a
// suite bit or a metric number; None and ProductInfo ignore it.
struct NameRow
{
    quint32 platform;
    quint32 major;
    quint32 minor;
    Test test;
    quint32 value;
    // Null in the ProductInfo row, where GetProductInfoName supplies the text instead.
    const char16_t *name;
};

// Order decides, because the search stops at the first row that applies: within one version the
// special rows must stand above the general ones and the None row last. A 5.1 record with suite
// bit 0x200 and product type 1 is named Home Edition; with the ProductType row moved up it would
// be named Professional. Versions with no row, such as 6.1, get an empty name.
constexpr NameRow kNames[] = {
    {1, 4, 0, Test::ServicePack, 'C', u"Windows 95 OSR2"},
    {1, 4, 0, Test::None, 0, u"Windows 95"},
    {1, 4, 10, Test::ServicePack, 'A', u"Windows 98 Second Edition"},
    {1, 4, 10, Test::ServicePack, 'B', u"Windows 98 Second Edition"},
    {1, 4, 10, Test::None, 0, u"Windows 98"},
    {1, 4, 90, Test::None, 0, u"Windows Millennium Edition"},
    {2, 4, 0, Test::None, 0, u"Windows NT 4.0"},
    {2, 5, 0, Test::ProductType, 1, u"Windows 2000 Professional"},
    {2, 5, 0, Test::ProductType, 3, u"Windows 2000 Server"},
    {2, 5, 0, Test::None, 0, u"Windows 2000"},
    {2, 5, 1, Test::Suite, 0x200, u"Windows XP Home Edition"},
    {2, 5, 1, Test::Suite, 0x40, u"Windows XP Embedded"},
    {2, 5, 1, Test::Metric, metric::MediaCenter, u"Windows XP Media Center Edition"},
    {2, 5, 1, Test::Metric, metric::TabletPC, u"Windows XP Tablet Edition"},
    {2, 5, 1, Test::Metric, metric::Starter, u"Windows XP Starter Edition"},
    {2, 5, 1, Test::ProductType, 1, u"Windows XP Professional"},
    {2, 5, 1, Test::None, 0, u"Windows XP"},
    {2, 5, 2, Test::Metric, metric::ServerR2, u"Windows Server 2003 R2"},
    {2, 5, 2, Test::ProductType, 3, u"Windows Server 2003"},
    {2, 5, 2, Test::ProductType, 1, u"Windows XP Professional x64 Edition"},
    {2, 5, 2, Test::None, 0, u""},
    {2, 6, 0, Test::ProductInfo, 0, nullptr},
};

struct ProductRow
{
    quint32 value;
    const char16_t *name;
};

// Searched by value, not indexed, since the last number lies far outside the run 0 to 25. Row 0 is
// also what a 6.0 record gets when its productInfoType was left at the default.
constexpr ProductRow kProductNames[] = {
    {0, u"Windows Vista (Unknown Product)"},
    {1, u"Windows Vista Ultimate"},
    {2, u"Windows Vista Home Basic"},
    {3, u"Windows Vista Home Premium"},
    {4, u"Windows Vista Enterprise"},
    {5, u"Windows Vista Home Basic N"},
    {6, u"Windows Vista Business"},
    {7, u"Windows Server \"Longhorn\" (Full installation)"},
    {8, u"Windows Server \"Longhorn\", Datacenter Edition (Full installation)"},
    {9, u"Small Business Server"},
    {10, u"Windows Server \"Longhorn\", Enterprise Edition (Full installation)"},
    {11, u"Windows Vista Starter Edition"},
    {12, u"Windows Server \"Longhorn\", Datacenter Edition (Server Core installation)"},
    {13, u"Windows Server \"Longhorn\" (Server Core installation)"},
    {14, u"Windows Server \"Longhorn\", Enterprise Edition (Server Core installation)"},
    {15, u"Windows Server \"Longhorn\", Enterprise Edition for Itanium-based Systems"},
    {16, u"Windows Vista Business N"},
    {17, u"Web Server Edition"},
    {18, u"Cluster Server Edition"},
    {19, u"Home Server Edition"},
    {20, u"Storage Server Express Edition"},
    {21, u"Storage Server Standard Edition"},
    {22, u"Storage Server Workgroup Edition"},
    {23, u"Storage Server Enterprise Edition"},
    {24, u"Server for Small Business Edition"},
    {25, u"Small Business Server Premium Edition"},
    {0xABCDABCD, u"(Unlicensed)"},
};

// The search for the zero byte is bounded by the field, so a text that fills all 128 bytes without
// a terminator is still read no further than the array.
QString ServicePackText(const OSVersionRecord &record)
{
    const auto &field = record.csdVersion;
    const auto end = std::find(field.begin(), field.end(), '\0');
    return QString::fromLocal8Bit(field.data(), qsizetype(end - field.begin()));
}

// Judges only the extra test; the caller has already compared platform and version.
bool RowApplies(const NameRow &row, const OSVersionRecord &record, const SystemMetrics &metrics)
{
    switch (row.test) {
    case Test::None:
    case Test::ProductInfo:
        return true;
    case Test::ServicePack:
        // The whole text must equal the character: " c" becomes "C" and matches the OSR2 row,
        // while a longer text that merely contains a C does not.
        return ServicePackText(record).trimmed().toUpper() == QString(QChar(row.value));
    case Test::ProductType:
        return record.productType == row.value;
    case Test::Suite:
        // Other bits do not disturb the match: a mask of 0x300 still satisfies the row for 0x200.
        return (record.suiteMask & row.value) != 0;
    case Test::Metric:
        // An empty function counts as a metric of zero, so the search goes on to the next row;
        // calling it would throw.
        return metrics && metrics(int(row.value)) != 0;
    }
    // Each enumerator returns above; this only gives a value outside the enumeration a defined
    // result.
    return false;
}

} // namespace

// Walks kNames from the top. A 2/5/1 record with product type 1, no suite bits and metrics of zero
// fails the two suite rows and the three metric rows, then stops at Professional.
QString WindowsOSName(const OSVersionRecord &record, const SystemMetrics &metrics)
{
    for (const NameRow &row : kNames) {
        // The version is compared first, so the metrics function is asked only for rows of the
        // record's own version.
        if (row.platform != record.platformId || row.major != record.major || row.minor != record.minor ||
            !RowApplies(row, record, metrics))
            continue;
        return row.test == Test::ProductInfo ? GetProductInfoName(record.major, record.productInfoType)
                                             : QString::fromUtf16(row.name);
    }
    return QString();
}

QString GetProductInfoName(quint32 major, quint32 productInfoType)
{
    // Only the major number is checked here; the restriction to 6.0 comes from the single
    // ProductInfo row in kNames.
    if (major <= 5)
        return QString();
    for (const ProductRow &row : kProductNames)
        if (row.value == productInfoType)
            return QString::fromUtf16(row.name);
    return QString();
}

OSVersionEx::OSVersionEx()
{
    ReadVersionInfo();
}

// The metrics serve only to work out the name here and are not kept, so OSName does not change
// afterwards.
OSVersionEx::OSVersionEx(const OSVersionRecord &record, const SystemMetrics &metrics)
    : record_(record), name_(WindowsOSName(record, metrics))
{
}

QString OSVersionEx::CSDVersion() const { return ServicePackText(record_); }

int OSVersionEx::CSDVersionBinary(int index) const
{
    if (index < 0 || index >= int(record_.csdVersion.size()))
        return 0;
    // Through unsigned char, because plain char may be signed: byte 0x83 must come back as 131,
    // not -125.
    return static_cast<unsigned char>(record_.csdVersion[std::size_t(index)]);
}

#ifdef Q_OS_WIN

// Tries the basic record first and uses its platform and version to decide whether to ask for the
// extended one. The name is worked out last, from whatever ended up in record_.
void OSVersionEx::ReadVersionInfo()
{
#ifdef _MSC_VER
#pragma warning(push)
#pragma warning(disable : 4996) // the version call is the one that reports the service pack as stored
#endif
    OSVERSIONINFOA basic{};
    // The call recognises the structure by this size, so it has to be set beforehand.
    basic.dwOSVersionInfoSize = sizeof(basic);
    if (!GetVersionExA(&basic)) {
        // record_ still holds its zeros here; platform 0 matches no row, so the name is empty.
        name_ = WindowsOSName(record_, [](int index) { return GetSystemMetrics(index); });
        return;
    }
    // Fills only the fields the basic record has; service-pack numbers, suites, product type and
    // product information keep their zero defaults.
    const auto copyBasic = [&] {
        record_.size = sizeof(OSVERSIONINFOA);
        record_.major = basic.dwMajorVersion;
        record_.minor = basic.dwMinorVersion;
        record_.build = basic.dwBuildNumber;
        record_.platformId = basic.dwPlatformId;
        std::memcpy(record_.csdVersion.data(), basic.szCSDVersion, record_.csdVersion.size());
    };
    if (basic.dwPlatformId == VER_PLATFORM_WIN32_NT && basic.dwMajorVersion > 4) {
        OSVERSIONINFOEXA extended{};
        extended.dwOSVersionInfoSize = sizeof(extended);
        // The extended structure starts with the same fields as the basic one, which makes the
        // cast work; the size set above tells the call which of the two it received.
        if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA *>(&extended))) {
            record_.size = sizeof(OSVERSIONINFOEXA);
            record_.major = extended.dwMajorVersion;
            record_.minor = extended.dwMinorVersion;
            record_.build = extended.dwBuildNumber;
            record_.platformId = extended.dwPlatformId;
            std::memcpy(record_.csdVersion.data(), extended.szCSDVersion, record_.csdVersion.size());
            record_.spMajor = extended.wServicePackMajor;
            record_.spMinor = extended.wServicePackMinor;
            record_.suiteMask = extended.wSuiteMask;
            record_.productType = extended.wProductType;
            record_.reserved = extended.wReserved;
            // The product-information call exists from version 6 on. If it fails, productInfoType
            // stays 0.
            if (extended.dwMajorVersion > 5) {
                DWORD type = 0;
                if (GetProductInfo(extended.dwMajorVersion, extended.dwMinorVersion, extended.wServicePackMajor,
                                   extended.wServicePackMinor, &type))
                    record_.productInfoType = type;
            }
        } else {
            copyBasic();
        }
    } else {
        copyBasic();
        // The Windows 95 family packs major and minor into the upper word of the build number:
        // 0x040A08AE is version 4.10, build 0x08AE = 2222.
        if (basic.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
            record_.build &= 0xFFFF;
    }
#ifdef _MSC_VER
#pragma warning(pop)
#endif
    name_ = WindowsOSName(record_, [](int index) { return GetSystemMetrics(index); });
}

#else

void OSVersionEx::ReadVersionInfo()
{
    const OSVersion version;
    record_.major = quint32(version.Major());
    record_.minor = quint32(version.Minor());
    record_.build = quint32(version.Build());
    record_.platformId = quint32(version.PlatformID());
    // At most 127 bytes are taken, so the last byte of the zero-filled array remains as the
    // terminator that the copy below does not bring along.
    const QByteArray servicePack = version.CSDVersion().toLocal8Bit().left(int(record_.csdVersion.size()) - 1);
    std::memcpy(record_.csdVersion.data(), servicePack.constData(), std::size_t(servicePack.size()));
    // kNames is not consulted on this branch, and record_.size stays 0.
    name_ = QSysInfo::prettyProductName();
}

#endif

} // namespace dt
