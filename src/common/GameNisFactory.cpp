/*
 * Maps a scene id to a builder function and calls it to allocate the cut-scene with its skippable
 * flag and first hold already set. CreateNisScene and BuildsNisScene both go through FindBuilder,
 * so the set of ids that can be built and the set that is reported always agree. Every builder
 * returns a scene made with new as a raw pointer, and nothing here deletes it. The wing is used
 * only by the picture and how-to-draw builders.
 */
#include "src/common/GameNisFactory.h"

#include "engine/core/Hash.h"
#include "src/common/GameScene.h"
#include "src/common/GameTitleCardNis.h"
#include "src/common/HowToDrawNis.h"
#include "src/common/LegalLinesNis.h"
#include "src/common/MysteryNis.h"
#include "src/common/PipNis.h"
#include "src/common/WingNis.h"

namespace game {

namespace {

// Hashed at compile time, because HashString is called in a constant expression.
constexpr uint32_t kIdle = dv::HashString("Idle");

// How a cut-scene of the current wing is built.
using Builder = dv::Scene* (*)(int32_t wing);

// Keeps whatever skippable flag the scene's own constructor sets; the wing is ignored.
template <class Nis>
dv::Scene* Skippable(int32_t /*wing*/)
{
    return new Nis();
}

template <class Nis>
dv::Scene* Unskippable(int32_t /*wing*/)
{
    // The result is assigned to GameNisScene*, so Nis must derive from it; the flag is cleared
    // before the scene is handed out.
    GameNisScene* scene = new Nis();
    scene->SetSkippable(false);
    return scene;
}

// The Idle ones show "Idle" until their script begins.
template <class Nis>
dv::Scene* IdleSkippable(int32_t /*wing*/)
{
    GameNisScene* scene = new Nis();
    // Holds the main animation on frame 0 of the Idle sequence until the script plays something
    // else.
    scene->HoldMain(kIdle);
    return scene;
}

template <class Nis>
dv::Scene* IdleUnskippable(int32_t /*wing*/)
{
    GameNisScene* scene = new Nis();
    scene->SetSkippable(false);
    scene->HoldMain(kIdle);
    return scene;
}

// Skippable once it has been seen.
dv::Scene* MysteryIntro(int32_t /*wing*/)
{
    GameNisScene* scene = new MysteryModeIntroNis();
    // Read from the save at build time, so the flag does not change while the scene runs. With no
    // save loaded, MysteryIntroSeen is false and the intro cannot be skipped.
    scene->SetSkippable(GameNisScene::MysteryIntroSeen());
    scene->HoldMain(kIdle);
    return scene;
}

// Shows the wing's picture, when the wing has a character.
template <class Nis>
dv::Scene* Pip(int32_t wing)
{
    PipNis* pip = new Nis();
    // The wing must be set before GetWingSequence, because the sequence is looked up from it. A
    // zero result means no hold is applied, so the animation keeps its default frame.
    pip->SetWing(wing);
    if (const uint32_t sequence = pip->GetWingSequence())
        pip->HoldMain(sequence);
    return pip;
}

dv::Scene* HowToDrawIntro(int32_t wing)
{
    HowToDrawIntroNis* intro = new HowToDrawIntroNis();
    intro->SetWing(wing);
    // HoldFirst runs after SetWing, so the first hold matches the wing.
    intro->HoldFirst();
    return intro;
}

dv::Scene* HowToDrawOutro(int32_t wing)
{
    HowToDrawOutroNis* outro = new HowToDrawOutroNis();
    outro->SetWing(wing);
    // The picture is prepared when the scene is built, before it first plays.
    outro->PreparePicture();
    return outro;
}

// The one switch of the cut-scenes: the ids it names are the ids that have one.
Builder FindBuilder(uint32_t sceneId)
{
    switch (sceneId) {
    case GameScene::LegalLines: return &Unskippable<LegalLinesNis>;
    case GameScene::TitleCard: return &Unskippable<GameTitleCardNis>;
    case GameScene::MysteryFinal: return &Unskippable<MysteryModeFinalNis>;
    case GameScene::MysteryIntro: return &MysteryIntro;
    case GameScene::MysteryOutro: return &IdleUnskippable<MysteryModeOutroNis>;
    case GameScene::SolvingMystery: return &IdleUnskippable<SolvingMysteryModeNis>;
    case GameScene::BlueWingIntro: return &Skippable<BlueWingIntroNis>;
    case GameScene::BlueWingOutro: return &Skippable<BlueWingOutroNis>;
    case GameScene::GreenWingOutro: return &Skippable<GreenWingOutroNis>;
    case GameScene::MagentaWingIntro: return &Skippable<MagentaWingIntroNis>;
    case GameScene::MagentaWingOutro: return &Skippable<MagentaWingOutroNis>;
    case GameScene::OrangeWingIntro: return &Skippable<OrangeWingIntroNis>;
    case GameScene::OrangeWingOutro: return &IdleSkippable<OrangeWingOutroNis>;
    case GameScene::YellowWingIntro: return &Skippable<YellowWingIntroNis>;
    case GameScene::YellowWingOutro: return &Skippable<YellowWingOutroNis>;
    case GameScene::A2Intro: return &Pip<MusicMatchIntroNis>;
    case GameScene::A2Outro: return &Pip<MusicMatchOutroNis>;
    case GameScene::A3Intro: return &Pip<ColourCatcherIntroNis>;
    case GameScene::A3Outro: return &Pip<ColourCatcherOutroNis>;
    case GameScene::A5Intro: return &HowToDrawIntro;
    case GameScene::A5Outro: return &HowToDrawOutro;
    // Any id not listed has no cut-scene; both public functions then return null or false.
    default: return nullptr;
    }
}

}  // namespace

dv::Scene* CreateNisScene(uint32_t sceneId, int32_t wing)
{
    const Builder build = FindBuilder(sceneId);
    // For an unknown id nothing is allocated and null is returned.
    return build != nullptr ? build(wing) : nullptr;
}

// Only looks the id up; no scene is built.
bool BuildsNisScene(uint32_t sceneId) { return FindBuilder(sceneId) != nullptr; }

}  // namespace game
