#pragma once

#include "src/common/GameNisScene.h"

#include <cstdint>
#include <memory>

namespace game {

// The intros and outros of the tune game and the colour catcher. In the blue, orange and yellow
// wings the wing's character pops on, speaks and pops off over the wing's picture; the other
// wings show "Play" for two seconds.
class PipNis : public GameNisScene {
public:
    // Clips said in the blue, orange and yellow wings; the second may be null.
    struct Lines {
        const char* first;
        const char* second;
    };

    ~PipNis() override;

    void SetWing(int32_t wing) { m_wing = wing; }
    int32_t GetWing() const { return m_wing; }
    // The wing's picture of the main animation, or 0 for a wing without a character.
    uint32_t GetWingSequence() const;

    // dv::Scene
    void Play() override;
    void Leave() override;

    // Queries
    dv::TileAnimation* GetCharacter() const { return m_pCharacter ? m_pCharacter->Get() : nullptr; }

protected:
    // lines: blue, orange, yellow.
    PipNis(const char* name, const Lines (&lines)[3], const char* leadIn);

private:
    int32_t                 m_wing = 0;
    std::unique_ptr<Sprite> m_pCharacter;
    const Lines (&m_lines)[3];
    const char*             m_leadIn;  // memory sound before the character, or null
};

class MusicMatchIntroNis : public PipNis {
public:
    MusicMatchIntroNis();
};

// The tune game's machine loops once before the character comes.
class MusicMatchOutroNis : public PipNis {
public:
    MusicMatchOutroNis();
};

class ColourCatcherIntroNis : public PipNis {
public:
    ColourCatcherIntroNis();
};

class ColourCatcherOutroNis : public PipNis {
public:
    ColourCatcherOutroNis();
};

}  // namespace game
