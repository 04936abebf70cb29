#pragma once

#include <cstdint>
#include <string>

namespace dv {

// The sample layouts a buffer records.
enum SoundFormat : uint8_t {
    kSoundFormatMono8 = 0,
    kSoundFormatStereo8 = 1,
    kSoundFormatMono16 = 2,
    kSoundFormatStereo16 = 3,
};

// The samples of one ".wav" file, decoded once and shared by reference count. PCM is kept as
// stored; IMA ADPCM is decoded to 16-bit samples. A file that cannot be read gives a buffer
// without data.
class SoundBuffer {
public:
    // Reads the file and takes the first reference.
    explicit SoundBuffer(const std::string& path);
    virtual ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // References: the last Release frees the data but not the buffer; the holder that released
    // it deletes it when GetRefCount then reads 0.
    void AddRef() { ++m_refCount; }
    void Release();

    // Queries
    uint32_t GetRefCount() const { return m_refCount; }
    uint8_t GetFormat() const { return m_format; }
    uint32_t GetSampleRate() const { return m_sampleRate; }
    uint32_t GetDataSize() const { return m_dataSize; }
    void* GetData() const { return m_pData; }

    // Reader: writes the outputs only as far as it gets. The data it allocates never exceeds
    // what the file holds, and *size is the bytes actually read or decoded.
    static void LoadWavBuffer(const std::string& path, void** data, uint32_t* size, uint32_t* rate,
                              uint8_t* format);
    static void ReleaseWavBuffer(void* data);

private:
    uint8_t  m_format = kSoundFormatMono16;
    bool     m_ownsData = false;
    uint32_t m_refCount = 0;
    uint32_t m_dataSize = 0;
    uint32_t m_sampleRate = 16000;
    void*    m_pData = nullptr;
};

}  // namespace dv
