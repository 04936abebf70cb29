#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {

// Encodes interleaved 16-bit samples as an Ogg Vorbis file that decodes to exactly as many frames.
// False when the encoder refuses the layout or the file cannot be written.
bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
              uint32_t sampleRate, float quality = 0.6f);

// Damage built into the setup header (the codebooks) of an otherwise sound file.
enum class OggDamage {
    // The first residue's classification codebook gets code lengths that over-fill its code. The
    // headers read, but the first decode fails; libvorbis then keeps that codebook zeroed, of
    // dimension 0, and divides by its dimension if the stream is decoded again.
    kResidueClassBookCannotBeBuilt,
    // The first stage codebook of the first residue gets dimension 0 (and so no values).
    kResidueStageBookOfDimensionZero,
};

// As WriteOgg, with the damage; false also when the encoder's setup header is not laid out as
// expected.
bool WriteDamagedOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
                     uint32_t sampleRate, OggDamage damage);

}  // namespace dvfmt
