/*
 * Reads a package's meta.inf into the CMetaInfo fields. The constructor reads the whole file,
 * splits it into lines and passes each to ReadLine, which sets the field of a known key. A file
 * that cannot be read leaves every text empty and the product id 0.
 */
#include "tablet/MetaInfo.h"

#include <cstdio>
#include <string>

namespace Kro {

namespace {

// The whole file, or false when it cannot be read in full or is too large.
bool ReadSmallFile(const std::string& path, std::string& text)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    // Reading one byte more than the limit detects an oversized file: a read of 16385 bytes means
    // the file is too large.
    text.resize(static_cast<size_t>(CMetaInfo::kMaxFileBytes) + 1);
    const size_t read = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || read > static_cast<size_t>(CMetaInfo::kMaxFileBytes))
        return false;
    text.resize(read);
    return true;
}

uint32_t ParseProductId(const std::string& text)
{
    // Ten digits cover every 32-bit value, and the sum is kept in 64 bits. So "4294967296" is
    // caught and answers 0, while "01204" gives 1204.
    if (text.empty() || text.size() > 10)
        return 0;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
}

}  // namespace

CMetaInfo::CMetaInfo(const Glib::ustring& packageFolder)
{
    std::string text;
    if (!ReadSmallFile(packageFolder.raw() + "/" + kFileName, text))
        return;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ReadLine(text.substr(start, end - start));
        // A final newline ends the loop without producing an empty extra line.
        start = end + 1;
    }
}

void CMetaInfo::ReadLine(const std::string& line)
{
    std::string text = line;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    // The key is everything before the first '=' and is not trimmed, so "PackageId =x" is an
    // unknown key. A value may hold further '=' signs, and a later line for the same key wins.
    const size_t equals = text.find('=');
    if (text.empty() || text[0] == '#' || equals == std::string::npos)
        return;
    const std::string key = text.substr(0, equals);
    const Glib::ustring value = text.substr(equals + 1);
    if (!value.validate())
        return;

    if (key == kPackageIdKey)
        m_packageId = value;
    else if (key == kShortNameKey)
        m_shortName = value;
    else if (key == kProductIdKey)
        m_productId = ParseProductId(value.raw());
    else if (key == kPartNumberKey)
        m_partNumber = value;
    else if (key == kPackageVersionKey)
        m_packageVersion = value;
}

}  // namespace Kro
