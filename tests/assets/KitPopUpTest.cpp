#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"
#include "tablet/TabletFolders.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#ifdef DV_KIT_FOLDER

namespace {

using dv::HashString;

// Something a pop-up shows: an animation held on a sequence, placed by its "Origin" at a point
// of the picture the scene places things from; with no point, the picture drawn where it stands.
struct Placed {
    std::string point;
    std::string anim;
    std::string sequence = "Active";
};

// A pop-up as its scene opens it: the scene's picture whose points place everything, the
// backdrop, the pop-up's own buttons on it, and the buttons of the scene that stay on screen
// beside it (the head-up display, page arrows, back buttons).
struct PopUp {
    const char* name;
    const char* background;
    Placed backdrop;
    std::vector<Placed> own;
    std::vector<Placed> beside;
};

// Buttons at the points "<point>1" to "<point><count>", their animations and sequences numbered
// too where they say ("A8_ColorButton%d", "Sticker%02d").
std::vector<Placed> Numbered(const std::string& point, int count, const char* anim,
                             const char* sequence)
{
    std::vector<Placed> placed;
    for (int i = 1; i <= count; ++i) {
        char name[64], held[64];
        std::snprintf(name, sizeof name, anim, i);
        std::snprintf(held, sizeof held, sequence, i);
        placed.push_back({point + std::to_string(i), name, held});
    }
    return placed;
}

std::vector<Placed> Joined(std::vector<Placed> a, const std::vector<Placed>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The painting scenes' head-up displays: the buttons' points and animations, in the HUD's order.
const std::vector<Placed> kColouringBookHud = {{"Pages", "A7_CB_PagesButton"},
                                               {"Tools", "A7_CB_ToolsButton"},
                                               {"ColorPalette", "A7_ColorPaletteButton"},
                                               {"Stickers", "A7_CB_StickersButton"},
                                               {"Undo", "A7_CB_UndoButton"},
                                               {"NewPic", "A7_NewPicButton"},
                                               {"Save", "A7_SaveButton"},
                                               {"Load", "A7_LoadButton"}};
const std::vector<Placed> kPageArrows = {{"LeftArrow", "LeftArrowButton"},
                                         {"RightArrow", "RightArrowButton"}};
const std::vector<Placed> kMarkerHud = {{"NewPic", "A7_NewPicButton"},
                                        {"ColorPalette", "A7_ColorPaletteButton"},
                                        {"Marker", "A7_DE_MarkerButton"},
                                        {"Eraser", "A7_EraserButton"},
                                        {"Save", "A7_SaveButton"},
                                        {"Load", "A7_LoadButton"},
                                        {"Back", "BackButton"}};
std::vector<Placed> ToolHud(const std::string& tool)
{
    return {{"NewPic", "A7_NewPicButton"}, {"Marker", "A7_" + tool + "_MarkerButton"},
            {"Eraser", "A7_EraserButton"}, {"Save", "A7_SaveButton"},
            {"Load", "A7_LoadButton"},     {"Back", "BackButton"}};
}
const std::vector<Placed> kColours = {
    {"Red", "A7_ColorButtonRed"},       {"Orange", "A7_ColorButtonOrange"},
    {"Yellow", "A7_ColorButtonYellow"}, {"Green", "A7_ColorButtonGreen"},
    {"Blue", "A7_ColorButtonBlue"},     {"Purple", "A7_ColorButtonPurple"},
    {"Pink", "A7_ColorButtonPink"},     {"Brown", "A7_ColorButtonBrown"}};
const std::vector<Placed> kGalleryHud = {{"FlooringButton", "A8_FlooringButton"},
                                         {"ColorButton", "A8_ColorButton"},
                                         {"FrameButton", "A8_FrameButton"},
                                         {"BackButton", "BackButton"}};
const Placed kPopUp{"PopUpHUD", "A7_PopUp", "Idle"};
const Placed kPalette{"PaletteHUD", "A7_PaletteBackground", "Idle"};
const std::vector<Placed> kSlots = Numbered("SaveSlot", 6, "A7_SaveSlot", "Active");

// Every pop-up the tours open, and every other scene's use of the backdrops they share.
std::vector<PopUp> PopUps()
{
    return {
        {"colouring book's stickers", "A7_CB_Background", kPopUp,
         Numbered("Sticker", 20, "A7_CB_StickerChoiceButton", "Sticker%02d"),
         Joined(kPageArrows, kColouringBookHud)},
        {"colouring book's pictures",
         "A7_CB_Background",
         kPopUp,
         {{"PageBtn1", "A7_CB_PageChoiceButton", "Page21"},
          {"PageBtn2", "A7_CB_PageChoiceButton", "Page11"},
          {"PageBtn3", "A7_CB_PageChoiceButton", "Page16"},
          {"PageBtn4", "A7_CB_PageChoiceButton", "Page01"},
          {"PageBtn5", "A7_CB_PageChoiceButton", "Page13"}},
         Joined(kPageArrows, kColouringBookHud)},
        {"colouring book's tools",
         "A7_CB_Background",
         kPopUp,
         {{"Crayon", "A7_CB_CrayonButton"},
          {"Marker", "A7_CB_MarkerButton"},
          {"Prismburst", "A7_CB_PrismburstButton"},
          {"GlitterPen", "A7_CB_GlitterButton"}},
         kColouringBookHud},
        {"colouring book's colours", "A7_CB_Background", kPalette, kColours, kColouringBookHud},
        {"colouring book's patterns", "A7_CB_Background", kPalette,
         Numbered("Pattern", 6, "A7_CB_PatternButton%d", "Active"), kColouringBookHud},
        {"colouring book's glitters",
         "A7_CB_Background",
         kPalette,
         {{"GoldGlitter", "A7_CB_GlitterButton1"},
          {"SilverGlitter", "A7_CB_GlitterButton2"},
          {"RedGlitter", "A7_CB_GlitterButton3"}},
         kColouringBookHud},
        {"colouring book's slots", "A7_CB_Background", kPopUp, kSlots, kColouringBookHud},
        {"marker's colours", "A7_DE_Background", kPalette, kColours, kMarkerHud},
        {"marker's slots", "A7_DE_Background", kPopUp, kSlots, kMarkerHud},
        {"Prismburst's slots", "A7_PR_Background", kPopUp, kSlots, ToolHud("PR")},
        {"Lumacove's slots", "A7_LC_Background", kPopUp, kSlots, ToolHud("LC")},
        {"stamp marker's patterns",
         "A7_SM_Background",
         kPalette,
         {{"Stars", "A7_SM_StarsBtn"},
          {"Ladybug", "A7_SM_LadyBugBtn"},
          {"Bubbles", "A7_SM_BubblesBtn"}},
         Joined(ToolHud("SM"), {{"ColorPalette", "A7_ColorPaletteButton"}})},
        {"stamp marker's slots", "A7_SM_Background", kPopUp, kSlots,
         Joined(ToolHud("SM"), {{"ColorPalette", "A7_ColorPaletteButton"}})},
        {"melody maker's pictures",
         "A7_MM_Background",
         kPopUp,
         {{"BeachButton", "A7_MM_BeachBtn"},
          {"SpaceButton", "A7_MM_SpaceBtn"},
          {"CastleButton", "A7_MM_CastleBtn"},
          {"CityButton", "A7_MM_CityBtn"},
          {"UnderwaterButton", "A7_MM_UnderwaterBtn"}},
         {{"RedNote", "A7_MM_NoteRed"},
          {"OrangeNote", "A7_MM_NoteOrange"},
          {"YellowNote", "A7_MM_NoteYellow"},
          {"GreenNote", "A7_MM_NoteGreen"},
          {"BlueNote", "A7_MM_NoteBlue"},
          {"WhiteNote", "A7_MM_NoteWhite"},
          {"NewPic", "A7_MM_NewPic"},
          {"BackButton", "BackButton"}}},
        {"gallery's wall colours",
         "A8_Background",
         {"PopUpBG", "A7_PopUp", "Idle"},
         Numbered("Color", 7, "A8_ColorButton%d", "Active"),
         kGalleryHud},
        {"gallery's floors",
         "A8_Background",
         {"PopUpBG", "A7_PopUp", "Idle"},
         Numbered("Floor", 5, "A8_FloorButton%d", "Active"),
         kGalleryHud},
        {"gallery's frames",
         "A8_Background",
         {"PopUpBG", "A7_PopUp", "Idle"},
         Numbered("Frame", 5, "A8_FrameButton%d", "Active"),
         kGalleryHud},
        {"lessons' pictures",
         "A5_Background",
         {"PopUpBG", "A7_PopUp", "Idle"},
         Numbered("PicturePickerBtn", 5, "A5_PicturePickerButton", "Active"),
         kPageArrows},
        {"lessons' crayons",
         "A5_Background",
         {"PalettePopupBG", "A7_PaletteBackground", "Idle"},
         {{"Red", "A7_CB_CrayonRedButton"},
          {"Orange", "A7_CB_CrayonOrangeButton"},
          {"Yellow", "A7_CB_CrayonYellowButton"},
          {"Green", "A7_CB_CrayonGreenButton"},
          {"Blue", "A7_CB_CrayonBlueButton"},
          {"Purple", "A7_CB_CrayonPurpleButton"}},
         {{"ColorPalletteButton", "A5_ColorPaletteButton"}, {"ForwardArrow", "A5_ForwardButton"}}},
        {"tune game's boards",
         "A2_Background",
         {"PopupBG", "A7_PopUp", "Idle"},
         {{"PlanetsButton", "A2_PlanetsButton"},
          {"LandscapeButton", "A2_LandscapeButton"},
          {"BugsButton", "A2_BugsButton"}},
         {}},
        {"difficulty select",
         "LevelSelect_Background",
         {"", "LevelSelect_Background", "Idle"},
         {{"level1", "LevelSelect_Level1Btn"},
          {"level2", "LevelSelect_Level2Btn"},
          {"level3", "LevelSelect_Level3Btn"}},
         {}},
        {"exit prompt",
         "ExitPopUp",
         {"", "ExitPopUp", "Idle"},
         {{"YesButton", "YesButton"}, {"NoButton", "NoButton"}},
         {}},
    };
}

// A rectangle of screen pixels: [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;

    bool Holds(const Box& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    bool Meets(const Box& o) const { return o.x0 < x1 && x0 < o.x1 && o.y0 < y1 && y0 < o.y1; }
};

std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "[" << b.x0 << ", " << b.x1 << ") x [" << b.y0 << ", " << b.y1 << ")";
}

constexpr Box kScreen{0, 0, 320, 240};

// The kit's folder as the title, on a display: pop-ups are loaded through the game's loaders and
// drawn through an animation engine, as their scenes draw them.
class KitPopUpTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        TabletFolders::SetTitlePath(DV_KIT_FOLDER);
        dv::PathRegistry::Destroy();
        dv::PathRegistry::Create();
    }

    // A thing of the pop-up, placed as its scene places it: the pop-up's own in front of the
    // backdrop, as every scene has them.
    struct Shown {
        std::string name;
        std::unique_ptr<dv::TileAnimation> sprite;
        Box box;
    };

    Shown Place(const char* background, const Placed& placed, int depth)
    {
        Shown shown{placed.anim + " at " + (placed.point.empty() ? "its place" : placed.point),
                    nullptr,
                    {}};
        dv::TileAnimData* data = m_data.GetAnimData(placed.anim);
        EXPECT_TRUE(data->IsLoaded()) << shown.name;
        EXPECT_TRUE(data->HasSequence(HashString(placed.sequence.c_str())))
            << shown.name << " " << placed.sequence;
        shown.sprite = std::make_unique<dv::TileAnimation>(data);
        dv::Vector3 at(dv::Real(0), dv::Real(0), dv::Real(depth));
        if (!placed.point.empty()) {
            // Every picture things are placed from stands in screen space.
            dv::TileAnimData* on = m_data.GetAnimData(background);
            const dv::PointSeries* point = on->GetPointSeries(
                on->GetSequenceIndexByName(HashString("Idle")), HashString(placed.point.c_str()));
            EXPECT_NE(point, nullptr) << shown.name;
            if (point != nullptr)
                at = dv::Vector3(dv::Real(point->GetPoint(0).x), dv::Real(point->GetPoint(0).y),
                                 dv::Real(depth));
            shown.sprite->SetAnchor(HashString("Origin"));
        }
        shown.sprite->Hold(HashString(placed.sequence.c_str()), 0, false, false);
        shown.sprite->SetPosition(at);
        const dv::Rectangle r = shown.sprite->GetCellBoundingRect();
        shown.box = {r.x0.ToInt(), r.y0.ToInt(), r.x1.ToInt(), r.y1.ToInt()};
        return shown;
    }

    // What the sprites draw, the farthest first.
    dvtest::Frame Drawn(const std::vector<const Shown*>& shown)
    {
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        dv::AnimationEngine engine;
        engine.m_depthTest = false;
        for (const Shown* one : shown)
            engine.AddAnimation(one->sprite.get());
        engine.Update(0);
        engine.Draw();
        return Capture();
    }

    dv::AnimDataMap m_data;
};

// Read back from the kit as the scenes place it, every pop-up lies on the screen, each of its
// buttons whole on its backdrop, and no two buttons, its own or the scene's, overlap: drawn
// together, every button shows its own picture, whole and uncovered.
TEST_F(KitPopUpTest, EveryButtonOfEveryPopUpIsOnTheScreenWholeAndApartFromTheOthers)
{
    for (const PopUp& popUp : PopUps()) {
        SCOPED_TRACE(popUp.name);
        const Shown backdrop = Place(popUp.background, popUp.backdrop, 11);
        EXPECT_TRUE(kScreen.Holds(backdrop.box)) << backdrop.name << " " << backdrop.box;
        std::vector<Shown> buttons;
        for (const Placed& placed : popUp.own) {
            buttons.push_back(Place(popUp.background, placed, 10));
            EXPECT_TRUE(backdrop.box.Holds(buttons.back().box))
                << buttons.back().name << " " << buttons.back().box << " off " << backdrop.name
                << " " << backdrop.box;
        }
        // The scene's own buttons may stand over the backdrop's edge (the melody maker's notes),
        // never over the pop-up's buttons.
        for (const Placed& placed : popUp.beside)
            buttons.push_back(Place(popUp.background, placed, 10));
        std::vector<const Shown*> all = {&backdrop};
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(kScreen.Holds(buttons[i].box)) << buttons[i].name << " " << buttons[i].box;
            for (size_t j = 0; j < i; ++j)
                EXPECT_FALSE(buttons[i].box.Meets(buttons[j].box))
                    << buttons[i].name << " " << buttons[i].box << " and " << buttons[j].name << " "
                    << buttons[j].box;
            all.push_back(&buttons[i]);
        }

        const dvtest::Frame together = Drawn(all);
        for (const Shown& button : buttons) {
            const dvtest::Frame alone = Drawn({&button});
            int differing = 0, unpainted = 0;
            for (int y = button.box.y0; y < button.box.y1; ++y) {
                for (int x = button.box.x0; x < button.box.x1; ++x) {
                    differing += together.At(x, y) != alone.At(x, y) ? 1 : 0;
                    unpainted += alone.At(x, y).a == 0 ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0) << button.name << " is covered";
            EXPECT_EQ(unpainted, 0) << button.name << " leaves part of " << button.box << " bare";
        }
    }
}

}  // namespace

#endif
