// The running system's version as the support mail names it: on Windows the extended version record,
// read once when the object is made, and the system's name chosen by platform, version, product type,
// suites, desktop metrics and the product-information call; elsewhere the distribution's own name.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <functional>

namespace dt {

// The extended Windows version record, field by field in record order.
struct OSVersionRecord
{
    quint32 size = 0; // 156 for the extended record, 148 when only the basic one could be read
    quint32 major = 0;
    quint32 minor = 0;
    quint32 build = 0;
    quint32 platformId = 0;            // 1 the Windows 95 family, 2 the NT family
    std::array<char, 128> csdVersion{}; // the service pack, in the system code page, ended by a zero byte
    quint16 spMajor = 0;
    quint16 spMinor = 0;
    quint16 suiteMask = 0;
    quint8 productType = 0; // 1 workstation, 2 domain controller, 3 server
    quint8 reserved = 0;
    quint32 productInfoType = 0; // the product-information call's answer (0 when not asked)
};

// The desktop metrics the names ask for (the system's metric numbers).
namespace metric {
inline constexpr int TabletPC = 86;
inline constexpr int MediaCenter = 87;
inline constexpr int Starter = 88;
inline constexpr int ServerR2 = 89;
} // namespace metric
// Answers a desktop metric by its number.
using SystemMetrics = std::function<int(int index)>;

// The name of a Windows version record; empty for versions the table does not know.
QString WindowsOSName(const OSVersionRecord &record, const SystemMetrics &metrics);
// The product-type names of version 6.0 (the platform's product-type numbers); empty for Major 5 or
// less and for any number not listed.
QString GetProductInfoName(quint32 major, quint32 productInfoType);

class OSVersionEx
{
public:
    // The running system.
    OSVersionEx();
    // A Windows record read elsewhere, named with the given metrics.
    OSVersionEx(const OSVersionRecord &record, const SystemMetrics &metrics);

    int Major() const { return int(record_.major); }
    int Minor() const { return int(record_.minor); }
    int Build() const { return int(record_.build); }
    int PlatformID() const { return int(record_.platformId); }
    // The service-pack text up to its first zero byte.
    QString CSDVersion() const;
    // The byte at a 0-based position of the 128-byte service-pack field (0 outside it).
    int CSDVersionBinary(int index) const;
    int SpMajor() const { return record_.spMajor; }
    int SpMinor() const { return record_.spMinor; }
    int SuiteMask() const { return record_.suiteMask; }
    int ProductType() const { return record_.productType; }
    int ProductInfoType() const { return int(record_.productInfoType); }
    QString OSName() const { return name_; }

private:
    void ReadVersionInfo();

    OSVersionRecord record_;
    QString name_;
};

} // namespace dt
