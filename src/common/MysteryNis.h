#pragma once

#include "src/common/GameNisScene.h"

#include <array>
#include <memory>

namespace game {

// The five wing characters of the mystery, in the order their data are named.
enum MysteryCharacter { kOrangePip = 0, kYellowPip, kBluePip, kGreenPip, kPurplePip, kMysteryCharacterCount };

// The mystery's first scene: the story so far, then each wing's character has a word. Leaving
// it, played out or skipped, marks it seen, which lets later visits skip it.
class MysteryModeIntroNis : public GameNisScene {
public:
    MysteryModeIntroNis() : GameNisScene("MysteryModeIntroNis") {}
    ~MysteryModeIntroNis() override;

    void Play() override;
    void Leave() override;

    dv::TileAnimation* GetCharacter(MysteryCharacter c) const { return m_cast[c] ? m_cast[c]->Get() : nullptr; }

private:
    std::array<std::unique_ptr<Sprite>, kMysteryCharacterCount> m_cast;
};

// The path to the mystery wing is drawn, then the mystery is told.
class SolvingMysteryModeNis : public GameNisScene {
public:
    SolvingMysteryModeNis() : GameNisScene("SolvingMysteryModeNis") {}
    ~SolvingMysteryModeNis() override;

    void Play() override;

    dv::TileAnimation* GetPathOverlay() const { return m_pPath ? m_pPath->Get() : nullptr; }
    dv::TileAnimation* GetWingOverlay() const { return m_pWing ? m_pWing->Get() : nullptr; }

private:
    void HoldOverlaysIdle();

    std::unique_ptr<Sprite> m_pPath;
    std::unique_ptr<Sprite> m_pWing;
};

// The mystery solved.
class MysteryModeOutroNis : public GameNisScene {
public:
    MysteryModeOutroNis() : GameNisScene("MysteryModeOutroNis") {}

    void Play() override;
};

// The closing scene: every character and a present at their places in the picture.
class MysteryModeFinalNis : public GameNisScene {
public:
    MysteryModeFinalNis();
    ~MysteryModeFinalNis() override;

    void Play() override;
    void Leave() override;

    dv::TileAnimation* GetCharacter(MysteryCharacter c) const { return m_cast[c] ? m_cast[c]->Get() : nullptr; }
    dv::TileAnimation* GetPresent() const { return m_pPresent ? m_pPresent->Get() : nullptr; }

private:
    // The four that spoke first leave together.
    void PopOffFirstFour();
    void Release();

    std::array<std::unique_ptr<Sprite>, kMysteryCharacterCount> m_cast;
    std::unique_ptr<Sprite>                                     m_pPresent;
};

}  // namespace game
