#pragma once

#include "tablet/MetaInfo.h"

#include <cstdint>
#include <string>

namespace dvfmt {

// A package's "meta.inf": MetaInf().PackageId("DV-PACKAGE-0000-000001").ShortName("Garden").Write(dir).
// Only the fields given are written; Line adds any text as it is (a malformed line, say).
class MetaInf {
public:
    MetaInf& PackageId(const std::string& id) { return Field(Kro::CMetaInfo::kPackageIdKey, id); }
    MetaInf& ShortName(const std::string& name) { return Field(Kro::CMetaInfo::kShortNameKey, name); }
    MetaInf& ProductId(uint32_t id) { return Field(Kro::CMetaInfo::kProductIdKey, std::to_string(id)); }
    MetaInf& PartNumber(const std::string& text) { return Field(Kro::CMetaInfo::kPartNumberKey, text); }
    MetaInf& PackageVersion(const std::string& text) { return Field(Kro::CMetaInfo::kPackageVersionKey, text); }
    MetaInf& Line(const std::string& text);

    const std::string& Text() const { return m_text; }
    // Writes the file into folder and returns its path.
    std::string Write(const std::string& folder) const;

private:
    MetaInf& Field(const std::string& key, const std::string& value) { return Line(key + "=" + value); }

    std::string m_text;
};

}  // namespace dvfmt
