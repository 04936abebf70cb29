#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <vector>

namespace dv {

struct Particle;
struct SweepEntry;

// What the sweeps of one collision pass share, kept by the engine across its pools.
//
// A pass meets its contacts one by one, and each can move hulls that later pairs of the pass are
// judged by. While every contact so far was tracked (it ran no handler or notifier, moved only
// particles that no other listed hull rides on, and left no two-particle hull to turn at its next
// shape test), only its own two hulls moved, and they were taken afresh at once: every record is
// current. A hull's resolveCollision moves only the particles it rides on. After any other
// contact anything may have moved, so from then on each record is looked at again at its first
// use after each contact (`checks` counts those contacts).
//
// Each record also carries the y bands its interval covers, on a grid of 64 bands fitted to where
// the hulls stood in the last pass (beyond it the grid wraps round). Two hulls that share
// no band cannot overlap in y, so while the pass is tracked a sweep passes over such a pair
// without reading either record.
struct SweepPass {
    // A set of bands, one bit each.
    using BandSet = uint64_t;
    static constexpr uint32_t kBands = 64;

    bool     tracked = true;
    uint32_t checks = 0;
    // Some pool's membership or some hull's particles changed: which particles carry more than
    // one listed hull is found again before the next pass's sweeps.
    bool     ridersChanged = true;

    // Scratch for finding shared particles: each particle a record rides, with the record.
    struct Rider {
        const Particle* particle;
        SweepEntry*     entry;
    };
    std::vector<Rider> riders;

    // A raw y extent of intervals.
    struct Extent {
        int32_t lowest = INT32_MAX;
        int32_t highest = INT32_MIN;

        void Widen(int32_t top, int32_t bottom)
        {
            lowest = top < lowest ? top : lowest;
            highest = highest < bottom ? bottom : highest;
        }
    };

    // A band holds the raw y of equal top bits (y >> bandShift).
    uint32_t bandShift = 20;
    Extent   taken;  // of the records taken since the last Begin

    // A new pass: the grid fitted to the hulls of the last one.
    void Begin()
    {
        tracked = true;
        if (taken.lowest > taken.highest)
            return;
        uint32_t shift = 16;  // bands no finer than one pixel
        while ((taken.highest >> shift) - (taken.lowest >> shift) >= int32_t(kBands))
            ++shift;
        bandShift = shift;
        taken = Extent{};
    }

    // The bands from one end of the interval to the other, never none, wrapping round the grid:
    // band k is bit k mod 64. Within the extent the grid was fitted to no two bands share a bit,
    // and an interval beyond it still sets the bit of every band it covers, so two intervals that
    // overlap always share one. The interval widens the extent (a pool building its keys keeps
    // its own, which Merge then adds to what was taken).
    BandSet Bands(Real min, Real max, Extent& extent) const
    {
        const int32_t top = min.raw < max.raw ? min.raw : max.raw;
        const int32_t bottom = min.raw < max.raw ? max.raw : min.raw;
        extent.Widen(top, bottom);
        const int32_t first = top >> bandShift;
        const uint32_t span = static_cast<uint32_t>((bottom >> bandShift) - first);
        // span + 1 bits from bit 0; all 64 when 2 << 63 wraps to 0.
        const BandSet run = (BandSet(2) << (span < kBands - 1 ? span : kBands - 1)) - 1;
        const uint32_t turn = static_cast<uint32_t>(first) & (kBands - 1);
        return (run << turn) | (run >> ((kBands - turn) & (kBands - 1)));
    }

    BandSet Bands(Real min, Real max) { return Bands(min, max, taken); }

    void Merge(const Extent& extent) { taken.Widen(extent.lowest, extent.highest); }
};

}  // namespace dv
