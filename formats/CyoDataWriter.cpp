/*
 * Builds the counts file in memory, appending one record per Record call, and writes all the
 * accumulated bytes to the folder at once.
 */
#include "formats/CyoDataWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

namespace dvfmt {

CyoDataFile& CyoDataFile::Record(const std::string& value, const std::string& audio, uint32_t index,
                                 uint32_t count, uint32_t status)
{
    // The record starts zero-filled, so the bytes after a short text, and the spare byte before
    // the index, stay zero.
    std::string record(kRecordSize, '\0');
    const std::string valueField = value.substr(0, kValueSize);
    const std::string audioField = audio.substr(0, kAudioSize);
    record.replace(0, valueField.size(), valueField);
    record.replace(kValueSize, audioField.size(), audioField);
    Put32(record, 116, index);
    Put32(record, 120, count);
    Put32(record, 124, status);
    m_bytes += record;
    return *this;
}

std::string CyoDataFile::Write(const std::string& folder) const
{
    return WriteFile(folder + kName, m_bytes);
}

}  // namespace dvfmt
