/*
 * Accumulates key=value lines and raw lines for a package's meta file, then writes them unchanged
 * into a folder.
 */
#include "formats/MetaInfWriter.h"

#include <fstream>

namespace dvfmt {

MetaInf& MetaInf::Line(const std::string& text)
{
    m_text += text + "\n";
    return *this;
}

std::string MetaInf::Write(const std::string& folder) const
{
    const std::string path = folder + "/" + Kro::CMetaInfo::kFileName;
    std::ofstream(path, std::ios::binary) << m_text;
    return path;
}

}  // namespace dvfmt
