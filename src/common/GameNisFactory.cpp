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

constexpr uint32_t kIdle = dv::HashString("Idle");

GameNisScene* CreateStoryNis(uint32_t sceneId)
{
    switch (sceneId) {
    case GameScene::LegalLines: return new LegalLinesNis();
    case GameScene::TitleCard: return new GameTitleCardNis();
    case GameScene::MysteryFinal: return new MysteryModeFinalNis();
    case GameScene::MysteryIntro: return new MysteryModeIntroNis();
    case GameScene::MysteryOutro: return new MysteryModeOutroNis();
    case GameScene::SolvingMystery: return new SolvingMysteryModeNis();
    case GameScene::BlueWingIntro: return new BlueWingIntroNis();
    case GameScene::BlueWingOutro: return new BlueWingOutroNis();
    case GameScene::GreenWingOutro: return new GreenWingOutroNis();
    case GameScene::MagentaWingIntro: return new MagentaWingIntroNis();
    case GameScene::MagentaWingOutro: return new MagentaWingOutroNis();
    case GameScene::OrangeWingIntro: return new OrangeWingIntroNis();
    case GameScene::OrangeWingOutro: return new OrangeWingOutroNis();
    case GameScene::YellowWingIntro: return new YellowWingIntroNis();
    case GameScene::YellowWingOutro: return new YellowWingOutroNis();
    default: return nullptr;
    }
}

PipNis* CreatePipNis(uint32_t sceneId)
{
    switch (sceneId) {
    case GameScene::A2Intro: return new MusicMatchIntroNis();
    case GameScene::A2Outro: return new MusicMatchOutroNis();
    case GameScene::A3Intro: return new ColourCatcherIntroNis();
    case GameScene::A3Outro: return new ColourCatcherOutroNis();
    default: return nullptr;
    }
}

}  // namespace

dv::Scene* CreateNisScene(uint32_t sceneId, int32_t wing)
{
    if (PipNis* pip = CreatePipNis(sceneId)) {
        pip->SetWing(wing);
        if (const uint32_t sequence = pip->GetWingSequence())
            pip->HoldMain(sequence);
        return pip;
    }
    if (sceneId == GameScene::A5Intro) {
        HowToDrawIntroNis* intro = new HowToDrawIntroNis();
        intro->SetWing(wing);
        intro->HoldFirst();
        return intro;
    }
    if (sceneId == GameScene::A5Outro) {
        HowToDrawOutroNis* outro = new HowToDrawOutroNis();
        outro->SetWing(wing);
        outro->PreparePicture();
        return outro;
    }
    GameNisScene* scene = CreateStoryNis(sceneId);
    if (scene == nullptr)
        return nullptr;
    switch (sceneId) {
    case GameScene::LegalLines:
    case GameScene::TitleCard:
    case GameScene::MysteryFinal:
    case GameScene::MysteryOutro:
    case GameScene::SolvingMystery:
        scene->SetSkippable(false);
        break;
    case GameScene::MysteryIntro:
        scene->SetSkippable(GameNisScene::MysteryIntroSeen());
        break;
    default:
        break;
    }
    switch (sceneId) {
    case GameScene::MysteryIntro:
    case GameScene::MysteryOutro:
    case GameScene::SolvingMystery:
    case GameScene::OrangeWingOutro:
        scene->HoldMain(kIdle);
        break;
    default:
        break;
    }
    return scene;
}

}  // namespace game
