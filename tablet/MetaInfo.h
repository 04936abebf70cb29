#pragma once

#include <glibmm/ustring.h>

#include <cstdint>

namespace Kro {

// A package's meta information, read from the "meta.inf" in its folder when constructed.
// The file is UTF-8 text of "key=value" lines (the value is the rest of the line; blank
// lines, lines starting with '#', unknown keys and values that are not UTF-8 are ignored):
//   PackageId=DV-PACKAGE-0000-000001
//   ShortName=Colour Garden
//   ProductId=1204
//   PartNumber=PN-1204-01
//   PackageVersion=1.0.3
// It is valid when the file could be read and names a package id.
class CMetaInfo {
public:
    explicit CMetaInfo(const Glib::ustring& packageFolder);

    // Queries
    bool IsValid() const { return !m_packageId.empty(); }
    Glib::ustring GetPackageId() const { return m_packageId; }
    Glib::ustring GetShortName() const { return m_shortName; }
    // 0 when missing or not a decimal number of 32 bits.
    uint32_t GetProductId() const { return m_productId; }
    Glib::ustring GetPartNumber() const { return m_partNumber; }
    Glib::ustring GetPackageVersion() const { return m_packageVersion; }

    // Format
    static constexpr const char* kFileName = "meta.inf";
    static constexpr const char* kPackageIdKey = "PackageId";
    static constexpr const char* kShortNameKey = "ShortName";
    static constexpr const char* kProductIdKey = "ProductId";
    static constexpr const char* kPartNumberKey = "PartNumber";
    static constexpr const char* kPackageVersionKey = "PackageVersion";
    // A larger file is not meta information.
    static constexpr long kMaxFileBytes = 16 * 1024;

private:
    void ReadLine(const std::string& line);

    Glib::ustring m_packageId;
    Glib::ustring m_shortName;
    uint32_t      m_productId = 0;
    Glib::ustring m_partNumber;
    Glib::ustring m_packageVersion;
};

}  // namespace Kro
