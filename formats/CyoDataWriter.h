#pragma once

#include <cstdint>
#include <string>

namespace dvfmt {

// The curriculum counts file "CYOData.bin": one 128-byte little-endian record per list item, no
// header. Written by byte offset, so that a reader's record layout is checked against the file's:
// value text (15 bytes), audio clip name (100), a spare byte, then u32 item index, right-answer
// count and status. A text is cut to its field; one that fills the field has no terminator.
class CyoDataFile {
public:
    static constexpr uint32_t kRecordSize = 128;
    static constexpr uint32_t kValueSize = 15;
    static constexpr uint32_t kAudioSize = 100;
    static constexpr const char* kName = "CYOData.bin";

    CyoDataFile& Record(const std::string& value, const std::string& audio, uint32_t index,
                        uint32_t count, uint32_t status);

    const std::string& Bytes() const { return m_bytes; }
    // Writes the file into a player's folder, whose path ends in "/"; returns the file's path.
    std::string Write(const std::string& folder) const;

private:
    std::string m_bytes;
};

}  // namespace dvfmt
