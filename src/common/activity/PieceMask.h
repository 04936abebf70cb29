#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics/TextureFile.h"

#include <cstdint>
#include <vector>

namespace game {

// A picture laid over the screen whose texel under a touch names a piece by its key colour: the
// mask of a drawing lesson, a colouring-book or a melody-maker picture, or the colouring book's
// tools map. Its rows run from the bottom of the screen upwards. The keys are the activity's
// piece table, piece i's key compared with the texel as a whole 32-bit word.
class PieceMask {
public:
    // The key of piece i, for i below the table's size.
    using KeyOf = uint32_t (*)(int piece);

    PieceMask(KeyOf key, int32_t keyCount) : m_key(key), m_keyCount(keyCount) {}

    // Picture
    // Looks the texture name (".tex" added) up in the texture folders; false, and an empty mask,
    // when it is not there. A file that cannot be read leaves the mask without pixels.
    bool Load(const char* name);
    void Clear() { m_loaded = false; }
    bool HasPixels() const { return m_loaded && m_file.GetPixels() != nullptr; }

    // Queries
    // The texel under the point, 16-bit formats widened; false outside the texture, past the
    // bytes its file holds, in a format that is neither 32- nor 16-bit and for a mask without
    // pixels.
    bool Texel(const dv::Vector2& point, uint32_t& texel) const;
    // The first of the first count pieces whose key the texel is, or -1.
    int32_t PieceOf(uint32_t texel, int32_t count) const;
    // The same for the texel under the point; -1 where there is none.
    int32_t Piece(const dv::Vector2& point, int32_t count) const;

private:
    KeyOf           m_key;
    int32_t         m_keyCount;
    dv::TextureFile m_file;
    bool            m_loaded = false;
};

// What the rule of a stroke's end leaves of the counts it reads.
enum class SampleCounts { eKept, eCleared };

// The piece a stroke colours: the first with the most of the stroke's samples, a later piece
// taking it only with strictly more; -1 when no piece has a sample. The counts are each piece's
// member samples; eCleared sets each to 0 as it is read, so that the next stroke starts from none.
template <class Piece, class Count>
int32_t MostSampledPiece(std::vector<Piece>& pieces, Count Piece::*samples, SampleCounts after)
{
    int32_t winner = -1;
    Count most = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Count count = pieces[i].*samples;
        if (after == SampleCounts::eCleared)
            pieces[i].*samples = 0;
        if (count > most) {
            most = count;
            winner = int32_t(i);
        }
    }
    return winner;
}

}  // namespace game
