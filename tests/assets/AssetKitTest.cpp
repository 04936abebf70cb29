/*
 * Tests the asset kit generator end to end. It covers the manifest reader's fields and its
 * refusals, which name the line. It checks that generation is repeatable byte for byte, and that
 * the labels painted on frames stay legible, both for kManifest and for the game's own manifests.
 * The fixture AssetKitLoadTest generates kManifest into a temporary title for each test. It loads
 * the files back through the engine's loaders, draws them with OpenGL and checks captured pixels
 * against the empty colour Rgba{} or against colours quantised as the texture stores them.
 */
#include "assets/kit/Kit.h"
#include "assets/kit/Manifest.h"
#include "assets/kit/TextPainter.h"
#include "engine/core/Hash.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/TextureFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/model/ModelFile.h"
#include "engine/sound/SoundBuffer.h"
#include "formats/TexFileWriter.h"
#include "tablet/AudioSource.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using dv::HashString;
using Tovarin::Kessa::CAudioSource;
using Tovarin::Kessa::OpenOggAudioSource;
using Tovarin::Kessa::tAudioWindow;

// A TrueType font at a fixed system path; every test that generates a kit or paints labels needs
// it installed there.
const char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One asset of every kind and role, kept small so that the kit is made in a moment.
const char kManifest[] = R"(# a test kit
font Debug 7 9
model ScreenTransition

anim PopUp screen
  sequence Black
  sequence Idle
  point YesButton 104 160 40 20
anim Yes button 40 20     # its state sequences come with the role
anim Badge sprite 60 20
  sequence Achieved 3
  sequence Lit 1 halo 3    # a highlight, larger than the badge it lies behind
  point Origin 30 10
  rect Hotspot0 0 0 60 20
  callback audio ding Achieved 2
anim Notice panel 40 50 280 150   # a window over the scene, shown only between its ends
  sequence Badge 4 blank 1 4
  point BadgeText 160 96
anim Pip figure 100 150 140 200   # a character standing where its art is
  sequence zero 1 blank 1
  point Origin 120 200
anim Parts pieces                  # each sequence the picture of its first rectangle, there
  sequence Piece1 3 blank 2
  sequence Piece2 3
  rect Piece1 10 20 70 60 Piece1
  rect Piece2 200 100 260 140 Piece2
anim Walls overlay                 # its rectangles alone, the first carrying the names
  sequence Maze1
  sequence Maze2
  rect Band 0 0 320 28
  rect Wall 100 50 110 150 Maze2
  sequence Piece1 3 coloured
  rect Piece 200 40 300 100 Piece1
anim Shape sprite 40 30           # a piece that lights up on its even frames
  sequence Board 4 lit 2 4
anim Blob token 10 10             # a play piece in its sequence's colour
  sequence Red
  sequence BlueFlash
anim Book pieces                  # pieces coloured in: a fill, and a fill in a second's border
  sequence Piece1 4
  sequence Piece2 4
  rect Piece1 10 10 70 90 Piece1
  rect Piece2 100 10 160 90 Piece2
  colours 2 pink red/yellow

texture Mask 64 32
  region 255 0 0 0 0 32 32
  region 0 0 255 32 8 64 24
texture Brush 8 4 brush
  region 0 255 0 0 0 8 1
texture Pieces 8 4 pieces
  region 255 99 0 0 0 4 1

narration QZNA0001
narration QZNA0002
effect Click
music Loop 600
memory Ding
)";

// A refusal records a non-fatal failure carrying the reader's error, then returns whatever was
// read, so the calling test carries on.
dvkit::Manifest Read(const std::string& text)
{
    dvkit::Manifest manifest;
    std::string error;
    EXPECT_TRUE(manifest.Read(text, "test.txt", error)) << error;
    return manifest;
}

// Every file under the folder by its relative path, with its bytes.
std::map<std::string, std::string> Files(const std::string& folder)
{
    // Keys are paths relative to the folder, so kits written to different temporary folders
    // compare file by file; directories are skipped.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).string()] =
                dvtest::ReadFile(entry.path().string());
    return files;
}

TEST(AssetKitManifestTest, RefusesEveryLineItCannotHonourNamingItsLine)
{
    struct Case {
        const char* text;
        int line;
        const char* why;
    };
    const Case kCases[] = {
        {"font Debug 7\nwidget Thing\n", 2, "not a kind of asset"},
        {"# parent\nanim ../Up screen\n", 2, "not a safe asset name"},
        {"narration /abs/QZNA0001\n", 1, "not a safe asset name"},
        {"\n\nmusic Songs/../../Loop\n", 3, "not a safe asset name"},
        {"  sequence Idle\n", 1, "under no animation"},
        {"anim A screen\n\nnarration B\n  point P 1 2\n", 4, "under no animation"},
        {"anim A screen\n  sequence Count 0\n", 2, "1 to 999 frames"},
        {"anim A screen\n  sequence Idle\n  sequence Idle\n", 3, "given twice"},
        {"anim A button\n", 1, "expected screen"},
        {"anim A sprite 0 10\n", 1, "width and a height"},
        {"anim A screen\n  rect R 10 10 5 20\n", 2, "x0 <= x1"},
        {"anim A screen\n  point P 1\n", 2, "expected sequence"},
        {"font Debug\n", 1, "at least one size"},
        {"font Debug 7 x\n", 1, "not a size"},
        {"memory Ding 10\n", 1, "optional length"},
        {"effect Click\nnarration Click\n", 2, "given twice"},
        {"anim A screen\nfont A 7\nanim A sprite 4 4\n", 3, "given twice"},
        {"texture M 8 8\n  region 255 0 0 0 0 9 8\n", 2, "inside the texture"},
        {"texture M 8 8\n  region 256 0 0 0 0 8 8\n", 2, "inside the texture"},
        {"texture M 8 8\n  sequence Idle\n", 2, "expected region"},
        {"texture M 8 8 shiny\n", 1, "then brush, pieces or nothing"},
        {"anim A sprite 8 8\n  sequence Idle 2\n  callback audio ding Idle 3\n", 3, "one of its frames"},
        {"anim A screen\n  region 255 0 0 0 0 8 8\n", 2, "expected sequence"},
        {"anim A panel 10 10 5 20\n", 1, "inside the screen"},
        {"anim A panel 0 0 321 10\n", 1, "inside the screen"},
        {"anim A panel 0 0 10\n", 1, "expected screen"},
        {"anim A figure 10 10 10 20\n", 1, "inside the screen"},
        {"anim A screen\n  sequence S 3 blank 4\n", 2, "not one of its frames"},
        {"anim A screen\n  sequence S 3 blank 0\n", 2, "not one of its frames"},
        {"anim A screen\n  sequence S 3 empty 1\n", 2, "expected blank"},
        {"anim A screen\n  sequence S 3 blank\n", 2, "expected blank"},
        {"anim A sprite 8 8\n  sequence S 1 halo 0\n", 2, "halo of 1 to 16"},
        {"anim A sprite 8 8\n  sequence S 1 halo 17\n", 2, "halo of 1 to 16"},
        {"anim A sprite 8 8\n  sequence S 1 halo\n", 2, "halo of 1 to 16"},
        {"anim A overlay\n  sequence S 1 halo 2\n", 2, "an overlay has no halo"},
        {"anim A screen\n  sequence S 3 coloured 1\n", 2, "or coloured"},
        {"anim A pieces\n  colours 2 red\n", 2, "after the sequences"},
        {"anim A pieces\n  sequence S 2\n  colours 2 red blue\n", 3, "has no frame 3"},
        {"anim A pieces\n  sequence S 3\n  colours 0 red\n", 3, "not a frame"},
        {"anim A pieces\n  sequence S 3\n  colours 2 teal\n", 3, "not a colour"},
        {"anim A pieces\n  sequence S 3\n  colours 2 red/\n", 3, "not a colour"},
        {"anim A pieces\n  sequence S 3\n  colours 2\n", 3, "expected sequence"},
        {"anim A screen\n  sequence S 3 lit\n", 2, "expected blank or lit"},
        {"anim A screen\n  sequence S 3 blank lit 2\n", 2, "expected blank or lit"},
        {"anim A screen\n  sequence S 3 lit 2 5\n", 2, "not one of its frames"},
        {"anim A token 0 4\n", 1, "width and a height"},
        {"anim A screen\n  point P 1 2 0 4\n", 2, "optional size"},
        {"anim A overlay\n  sequence S\n  rect R 0 0 8 8 S T\n", 3, "not a sequence given above"},
        {"anim A overlay\n  rect R 0 0 8 8 S\n  sequence S\n", 2, "not a sequence given above"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        dvkit::Manifest manifest;
        std::string error;
        // Reads under the name "kit.txt", which the error must repeat as its prefix.
        EXPECT_FALSE(manifest.Read(c.text, "kit.txt", error));
        // rfind at position 0 tests that the error starts with the prefix. The narration case
        // "anim A screen\n\nnarration B\n  point P 1 2\n" must begin "kit.txt:4: ", because the
        // narration line ends the animation.
        EXPECT_EQ(error.rfind("kit.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(AssetKitManifestTest, ReadsEveryKindWithItsFields)
{
    const dvkit::Manifest manifest = Read(kManifest);
    // The ten anims keep file order: PopUp, Yes, Badge, Notice, Pip, Parts, Walls, Shape, Blob,
    // Book; the indices below follow it.
    ASSERT_EQ(manifest.anims.size(), 10u);
    // PopUp's point "104 160 40 20" carries the optional size after its position.
    EXPECT_EQ(manifest.anims[0].points[0].width, 40);
    EXPECT_EQ(manifest.anims[0].points[0].height, 20);
    EXPECT_EQ(manifest.anims[0].line, 5);
    // A screen gives no size and takes the full 320 width.
    EXPECT_EQ(manifest.anims[0].width, 320);
    EXPECT_EQ(manifest.anims[0].sequences.size(), 2u);
    // A button brings the sequences the framework's buttons and menus play.
    std::string states;
    for (const dvkit::SequenceEntry& sequence : manifest.anims[1].sequences)
        states += sequence.name + " ";
    EXPECT_EQ(states, "Active Inactive Select Trigger Activate Prompt ");
    // "sequence Achieved 3" sets three frames.
    EXPECT_EQ(manifest.anims[2].sequences[0].frames, 3u);
    // A sequence without a halo reads 0, while Lit's "halo 3" reads 3.
    EXPECT_EQ(manifest.anims[2].sequences[0].halo, 0u);
    EXPECT_EQ(manifest.anims[2].sequences[1].halo, 3u);
    EXPECT_EQ(manifest.anims[2].rects.size(), 1u);
    // Notice's "panel 40 50 280 150" gives left 40 and width 280 - 40 = 240.
    EXPECT_EQ(manifest.anims[3].left, 40);
    EXPECT_EQ(manifest.anims[3].width, 240);
    // "blank 1 4" is 1-based in the manifest and stored 0-based as {0, 3}.
    EXPECT_EQ(manifest.anims[3].sequences[0].blank, (std::vector<uint32_t>{0, 3}));
    EXPECT_EQ(manifest.anims[4].role, dvkit::AnimRole::eFigure);
    // Pip's "figure 100 150 140 200" gives top 150 and height 200 - 150 = 50.
    EXPECT_EQ(manifest.anims[4].top, 150);
    EXPECT_EQ(manifest.anims[4].height, 50);
    EXPECT_EQ(manifest.anims[5].role, dvkit::AnimRole::ePieces);
    // Walls' Band names no sequence and so stores an empty list, while Wall names only Maze2.
    EXPECT_EQ(manifest.anims[6].rects[0].sequences, std::vector<std::string>{});
    EXPECT_EQ(manifest.anims[6].rects[1].sequences, std::vector<std::string>{"Maze2"});
    // Of Walls' sequences, only the third, Piece1 marked "coloured", holds colours. It has three
    // frames and two colours, leaving its first frame uncoloured.
    EXPECT_TRUE(manifest.anims[6].sequences[1].colours.empty());
    EXPECT_EQ(manifest.anims[6].sequences[2].colours.size(), 2u);
    // Shape's "lit 2 4" is stored 0-based as {1, 3}.
    EXPECT_EQ(manifest.anims[7].sequences[0].lit, (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(manifest.anims[8].role, dvkit::AnimRole::eToken);
    // In Book's "colours 2 pink red/yellow", the 2 is the 1-based frame of the first colour, so
    // the keys are 0-based. Pink fills frame 1, and red with a yellow border colours frame 2.
    for (const dvkit::SequenceEntry& piece : manifest.anims[9].sequences) {
        ASSERT_EQ(piece.colours.size(), 2u);
        EXPECT_EQ(piece.colours.at(1).fill, (dvtest::Rgba{240, 120, 180, 255}));
        EXPECT_EQ(piece.colours.at(2).border, (dvtest::Rgba{170, 150, 0, 255}));
    }
    ASSERT_EQ(manifest.fonts.size(), 1u);
    EXPECT_EQ(manifest.fonts[0].sizes, (std::vector<uint32_t>{7, 9}));
    // Five sound lines: two narrations, an effect, a music and a memory.
    EXPECT_EQ(manifest.sounds.size(), 5u);
    EXPECT_EQ(manifest.models.size(), 1u);
}

TEST(AssetKitTest, TwoKitsFromTheSameManifestAreByteIdentical)
{
    const dvkit::Manifest manifest = Read(kManifest);
    dvtest::TempDir first, second;
    std::string error;
    // Both kits come from one Manifest and one font, so any difference can come only from
    // generation itself.
    ASSERT_TRUE(dvkit::GenerateKit(manifest, first.Path(), kFont, error)) << error;
    ASSERT_TRUE(dvkit::GenerateKit(manifest, second.Path(), kFont, error)) << error;
    const auto a = Files(first.Path());
    const auto b = Files(second.Path());
    // 4 font files, a model and its texture, 20 animation files, a mask, a brush, a mask of
    // pieces, 5 sounds
    EXPECT_EQ(a.size(), 34u);
    ASSERT_EQ(a.size(), b.size());
    // Each name must be in both kits with identical bytes, so nothing written depends on the
    // output folder or on the run.
    for (const auto& [name, bytes] : a) {
        ASSERT_EQ(b.count(name), 1u) << name;
        EXPECT_TRUE(b.at(name) == bytes) << name << " differs";
    }
}

TEST(AssetKitTest, AMissingFontIsRefused)
{
    dvtest::TempDir dir;
    std::string error;
    // The path names a file never created in the fresh folder, and the error must quote it.
    EXPECT_FALSE(dvkit::GenerateKit(Read(kManifest), dir.Path(), dir / "none.ttf", error));
    EXPECT_NE(error.find("none.ttf"), std::string::npos);
}

// Every line of the frame's labels, joined: the names whole, a cut one with its "...".
std::string Joined(const std::vector<dvkit::LabelLine>& lines)
{
    std::string text;
    for (const dvkit::LabelLine& line : lines)
        text += line.text;
    return text;
}

// A name takes a smaller size first, then two lines broken where it breaks best, then more
// lines at its breaks, and is cut short only when none of these fits. A picture too small for
// both names keeps a button's own and any other picture's sequence's.
TEST(AssetKitLabelTest, ANameShrinksThenBreaksThenIsCutAndASmallPictureKeepsTheNameThatTellsItApart)
{
    struct Case {
        const char* line;
        std::vector<std::string> names;  // as laid out, line by line
    };
    // A wide button keeps both names on one line each. "M1_ArtStudioButton" breaks after "M1_Art".
    // At 48 x 24 the name is cut to "AnAni..." and the sequence name is dropped. The 42 x 36
    // sprite keeps its sequence name alone, in the last two cases.
    const Case kCases[] = {
        {"anim Wide button 200 60", {"Wide", "Active"}},
        {"anim M1_ArtStudioButton button 96 56", {"M1_Art", "StudioButton", "Active"}},
        {"anim BackButton button 72 36", {"BackButton", "Active"}},
        {"anim AnAnimationFarTooLongToFit button 48 24", {"AnAni..."}},
        {"anim A7_CB_StickerChoiceButton sprite 42 36\n  sequence Sticker01_Pressed", {"Sticker", "01_", "Pressed"}},
        {"anim A7_CB_StickerChoiceButton sprite 42 36\n  sequence Sticker01", {"Sticker", "01"}},
    };
    // One painter from kFont serves every case.
    dvkit::TextPainter text(kFont);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        const dvkit::Manifest manifest = Read(c.line);
        const dvkit::AnimEntry& anim = manifest.anims[0];
        // Labels frame 0 of the first sequence. A button's first is Active, which is why Active
        // closes each button's expected lines.
        const dvkit::FrameLabels labels = dvkit::LabelFrame(text, anim, anim.sequences[0], 0);
        std::vector<std::string> names;
        for (const dvkit::LabelLine& line : labels.names) {
            names.push_back(line.text);
            // Every line, a cut one included, must stay at or above kMinLegibleSize.
            EXPECT_GE(line.size, dvkit::kMinLegibleSize);
        }
        EXPECT_EQ(names, c.names);
    }
}

// The game's own kit: in every frame of every animation the animation's and the sequence's
// names, the frame's number and the points' and rectangles' names are whole, never smaller than
// legible, and inside their boxes, which are inside the picture.
TEST(AssetKitLabelTest, EveryLabelOfTheGamesKitIsWholeLegibleAndInsideItsBox)
{
    dvkit::Manifest manifest;
    std::string error;
    // Every manifest file in DV_MANIFEST_FOLDER is read into the same Manifest, so all the game's
    // animations are checked together.
    for (const auto& entry : std::filesystem::directory_iterator(DV_MANIFEST_FOLDER))
        ASSERT_TRUE(manifest.ReadFile(entry.path().string(), error)) << error;
    dvkit::TextPainter text(kFont);
    for (const dvkit::AnimEntry& anim : manifest.anims) {
        // Label boxes are checked against the anim's own size, measured from its top-left corner.
        const dvkit::Box picture{0, 0, anim.width, anim.height};
        for (const dvkit::SequenceEntry& sequence : anim.sequences) {
            // The rectangles the sequence has; an overlay's sequence without one draws nothing.
            std::string marks;
            for (const dvkit::PointEntry& point : anim.points)
                marks += point.name;
            // Every role but overlay draws its sequences; an overlay counts as drawn only once a
            // rectangle below applies to this sequence.
            bool drawn = anim.role != dvkit::AnimRole::eOverlay;
            for (const dvkit::RectEntry& rect : anim.rects) {
                // A rectangle naming no sequence applies to every sequence, otherwise only to
                // those it lists.
                if (rect.sequences.empty() ||
                    std::find(rect.sequences.begin(), rect.sequences.end(), sequence.name) != rect.sequences.end()) {
                    marks += rect.name;
                    drawn = true;
                }
            }
            // Only the first and last frames are labelled; for a one-frame sequence both are frame
            // 0.
            for (uint32_t frame : {0u, sequence.frames - 1}) {
                SCOPED_TRACE(anim.name + " " + sequence.name + " frame " + std::to_string(frame));
                const dvkit::FrameLabels labels = dvkit::LabelFrame(text, anim, sequence, frame);
                // A play piece smaller than a legible label is named by its colour alone.
                if (anim.role == dvkit::AnimRole::eToken) {
                    // A token's labels must be empty in all three groups.
                    EXPECT_TRUE(labels.names.empty() && labels.number.empty() && labels.marks.empty());
                    continue;
                }
                // A picture too small for both names keeps the one that tells its frames apart.
                const std::string names = labels.sequenceAlone ? sequence.name : anim.name + sequence.name;
                // A sequence that draws nothing must have no name lines either.
                EXPECT_EQ(Joined(labels.names), drawn ? names : "");
                // A button never gives up its own name.
                EXPECT_FALSE(labels.sequenceAlone && anim.role == dvkit::AnimRole::eButton);
                if (sequence.frames > 1) {
                    // The number starts with the 1-based frame, so frame 2 must start with "3";
                    // single-frame sequences are not checked.
                    EXPECT_EQ(Joined(labels.number).rfind(std::to_string(frame + 1), 0), 0u);
                }
                if (anim.role == dvkit::AnimRole::eScreen || anim.role == dvkit::AnimRole::ePanel) {
                    // Screens and panels list their points' names, then the applying rectangles'
                    // names, in manifest order.
                    EXPECT_EQ(Joined(labels.marks), marks);
                }
                // Each line of the three groups is checked for size, for its ink inside its box,
                // and for its box inside the picture.
                for (const auto* lines : {&labels.names, &labels.number, &labels.marks}) {
                    for (const dvkit::LabelLine& line : *lines) {
                        EXPECT_GE(line.size, dvkit::kMinLegibleSize) << line.text;
                        EXPECT_TRUE(line.box.Holds(line.ink)) << line.text;
                        EXPECT_TRUE(picture.Holds(line.box)) << line.text;
                    }
                }
            }
        }
    }
}

// The wing characters stand where the mystery's intro shows them unplaced, on the screen and
// apart from each other, and the finale's points place them there too.
TEST(AssetKitManifestTest, TheWingCharactersStandApartWhereTheFinalePlacesThem)
{
    dvkit::Manifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.ReadFile(std::string(DV_MANIFEST_FOLDER) + "/cutscenes.txt", error))
        << error;
    // Returns the first anim with that name, or end().
    auto find = [&manifest](const std::string& name) {
        return std::find_if(manifest.anims.begin(), manifest.anims.end(),
                            [&name](const dvkit::AnimEntry& anim) { return anim.name == name; });
    };
    const auto finale = find("MysteryModeFinalNis");
    ASSERT_NE(finale, manifest.anims.end());
    std::vector<dvkit::Box> stands;
    for (const char* name : {"OrangePip", "YellowPip", "BluePip", "GreenPip", "PurplePip"}) {
        SCOPED_TRACE(name);
        const auto pip = find(name);
        ASSERT_NE(pip, manifest.anims.end());
        // Boxes are half-open: kManifest's Pip, "figure 100 150 140 200", would give {100, 150,
        // 140, 200}.
        const dvkit::Box stand{pip->left, pip->top, pip->left + pip->width, pip->top + pip->height};
        EXPECT_EQ(pip->role, dvkit::AnimRole::eFigure);
        EXPECT_TRUE((dvkit::Box{0, 0, 320, 240}.Holds(stand)));
        // Each pip is compared with those before it, and boxes that only touch edges count as
        // apart.
        for (const dvkit::Box& other : stands)
            EXPECT_TRUE(stand.x1 <= other.x0 || other.x1 <= stand.x0 || stand.y1 <= other.y0 ||
                        other.y1 <= stand.y0);
        stands.push_back(stand);
        const auto origin =
            std::find_if(pip->points.begin(), pip->points.end(),
                         [](const dvkit::PointEntry& p) { return p.name == "Origin"; });
        const auto place =
            std::find_if(finale->points.begin(), finale->points.end(),
                         [name](const dvkit::PointEntry& p) { return p.name == name; });
        ASSERT_NE(origin, pip->points.end());
        ASSERT_NE(place, finale->points.end());
        // The pip's Origin must match exactly the finale point that carries the pip's name.
        EXPECT_EQ(origin->x, place->x);
        EXPECT_EQ(origin->y, place->y);
    }
}

// The kit written into a temporary title, read back through the game's own loaders.
class AssetKitLoadTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        // The fixture's own setup runs first, since the kit is written into its tablet's title
        // folder.
        AnimDataFixture::SetUp();
        std::string error;
        // The kit is regenerated for every test, so no test depends on another's files.
        ASSERT_TRUE(dvkit::GenerateKit(Read(kManifest), m_tablet.TitlePath(), kFont, error))
            << error;
    }

    // The centre region of a frame as drawn from its loaded tiles at (0, 0).
    dvtest::Frame Draw(dv::TileAnimData& data, uint32_t sequence, uint16_t frame)
    {
        std::unique_ptr<dv::TileAnimFrame> holder(data.GetNewFrameHolder());
        // Takes the sequence by its name's hash; frame is 0-based.
        EXPECT_TRUE(holder->LoadFrame(data.GetSequenceIndexByName(sequence), frame));
        // State is reset and virtual-pixel projection set before each draw, so earlier draws leave
        // nothing behind.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        DrawLoadedFrame(*holder, data, 0, 0);
        return Capture();
    }

    static int Differing(const dvtest::Frame& a, const dvtest::Frame& b, int width, int height)
    {
        // Counts differing pixels in the top-left width x height of both frames; at 40 x 20 the
        // most is 800.
        int count = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        return count;
    }

    // The kit's texture of the name, as the game reads it.
    static void LoadTexture(const std::string& name, dv::TextureFile& texture)
    {
        std::string path;
        // ASSERT in a void helper returns from the helper only, leaving the texture unloaded;
        // callers then assert that GetPixels is not null.
        ASSERT_TRUE(dv::PathRegistry::sm_pInstance->FindFile(
            dv::PathRegistry::sm_pInstance->m_texturesPaths, name + ".tex", path));
        texture.Load(path);
    }
};

TEST_F(AssetKitLoadTest, AnimationsLoadWithTheirSequencesPointsAndRects)
{
    auto popUp = Load("PopUp");
    ASSERT_TRUE(popUp->IsLoaded());
    const uint16_t idle = popUp->GetSequenceIndexByName(HashString("Idle"));
    ASSERT_TRUE(popUp->HasSequence(HashString("Black")));
    const dv::PointSeries* yes = popUp->GetPointSeries(idle, HashString("YesButton"));
    ASSERT_NE(yes, nullptr);
    // Only the position 104 160 is read here, not the point's size.
    EXPECT_EQ(yes->GetPoint(0), (dv::AnimFile::PointEntry{104, 160}));
    // A full-screen picture covers the screen, and "Black" is black.
    const dvtest::Frame shown = Draw(*popUp, HashString("Idle"), 0);
    // No pixel may keep the empty colour, so Idle's frame covers the whole screen.
    EXPECT_EQ(shown.Count(dvtest::Rgba{}), 0);
    const dvtest::Frame black = Draw(*popUp, HashString("Black"), 0);
    // More than 320 * 240 * 9 / 10 = 69120 pixels must be black, which leaves up to a tenth for
    // other ink.
    EXPECT_GT(black.Count(dvtest::kBlack), 320 * 240 * 9 / 10);

    // A button's hot spot is its picture.
    auto button = Load("Yes");
    ASSERT_TRUE(button->IsLoaded());
    for (const char* state : {"Active", "Inactive", "Select", "Trigger", "Activate", "Prompt"}) {
        SCOPED_TRACE(state);
        ASSERT_TRUE(button->HasSequence(HashString(state)));
        const uint16_t index = button->GetSequenceIndexByName(HashString(state));
        const dv::RectSeries* hotspot = button->GetRectSeries(index, HashString("Hotspot0"));
        const dv::PointSeries* origin = button->GetPointSeries(index, HashString("Origin"));
        ASSERT_NE(hotspot, nullptr);
        ASSERT_NE(origin, nullptr);
        // The hot spot is the whole 40 x 20 picture, and Origin its centre, 20 10, in every state.
        EXPECT_EQ(hotspot->GetRect(0), (dv::AnimFile::RectEntry{0, 0, 40, 20}));
        EXPECT_EQ(origin->GetPoint(0), (dv::AnimFile::PointEntry{20, 10}));
    }
    // The states a child must tell apart differ over most of the button.
    const char* const kStates[] = {"Active", "Select", "Trigger", "Inactive"};
    // All six pairs of the four states must differ on more than 400 of the 800 pixels.
    for (size_t a = 0; a < 4; ++a) {
        for (size_t b = a + 1; b < 4; ++b) {
            const int differing = Differing(Draw(*button, HashString(kStates[a]), 0),
                                            Draw(*button, HashString(kStates[b]), 0), 40, 20);
            EXPECT_GT(differing, 400) << kStates[a] << " and " << kStates[b];
        }
    }

    // Numbered frames differ from each other.
    auto badge = Load("Badge");
    ASSERT_TRUE(badge->IsLoaded());
    const uint16_t achieved = badge->GetSequenceIndexByName(HashString("Achieved"));
    // The manifest's "sequence Achieved 3" gives three frames.
    EXPECT_EQ(badge->GetSequenceFrameCount(achieved), 3);
    // The Hotspot0 rectangle from the manifest is present in the Achieved sequence.
    EXPECT_NE(badge->GetRectSeries(achieved, HashString("Hotspot0")), nullptr);
    // Frames 0 and 2 must differ on more than 10 of the 60 * 20 = 1200 pixels.
    EXPECT_GT(Differing(Draw(*badge, HashString("Achieved"), 0),
                        Draw(*badge, HashString("Achieved"), 2), 60, 20),
              10);
}

// A haloed sequence is the sprite's picture grown on every side, its points where they were:
// drawn behind the plain one, its rim shows around it.
TEST_F(AssetKitLoadTest, AHaloGrowsThePictureOnEverySideAndKeepsItsPoints)
{
    auto badge = Load("Badge");
    ASSERT_TRUE(badge->IsLoaded());
    const uint16_t lit = badge->GetSequenceIndexByName(HashString("Lit"));
    const dv::RectSeries* bounds = badge->GetRectSeries(lit, dv::AnimFile::kBoundingRect);
    ASSERT_NE(bounds, nullptr);
    // Halo 3 on a 60 x 20 sprite grows the bounds by 3 on each side: -3, -3 to 63, 23.
    EXPECT_EQ(bounds->GetRect(0), (dv::AnimFile::RectEntry{-3, -3, 63, 23}));
    EXPECT_EQ(badge->GetPointSeries(lit, HashString("Origin"))->GetPoint(0),
              (dv::AnimFile::PointEntry{30, 10}));

    // Draws frame 0 of a sequence at (10, 10), so the halo's 3-pixel rim stays on screen.
    const auto drawn = [&](const char* sequence) {
        std::unique_ptr<dv::TileAnimFrame> holder(badge->GetNewFrameHolder());
        EXPECT_TRUE(holder->LoadFrame(badge->GetSequenceIndexByName(HashString(sequence)), 0));
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        DrawLoadedFrame(*holder, *badge, 10, 10);
        const dvtest::Frame frame = Capture();
        // Drawn pixels are the screen's 76800 minus those left empty.
        return 320 * 240 - frame.Count(dvtest::Rgba{});
    };
    // The plain badge covers 60 * 20 = 1200 pixels, and the haloed one 66 * 26 = 1716.
    EXPECT_EQ(drawn("Achieved"), 60 * 20);
    EXPECT_EQ(drawn("Lit"), 66 * 26);
}

// A pop-up open over every scene must not hide it while it rests on an end of its sequence.
TEST_F(AssetKitLoadTest, APanelDrawsOnlyInsideItsRectangleAndBlankFramesDrawNothing)
{
    auto notice = Load("Notice");
    ASSERT_TRUE(notice->IsLoaded());
    const uint16_t badge = notice->GetSequenceIndexByName(HashString("Badge"));
    ASSERT_EQ(notice->GetSequenceFrameCount(badge), 4);
    const dv::RectSeries* bounds = notice->GetRectSeries(badge, dv::AnimFile::kBoundingRect);
    ASSERT_NE(bounds, nullptr);
    // The bounds are Notice's manifest rectangle, 40 50 280 150.
    EXPECT_EQ(bounds->GetRect(0), (dv::AnimFile::RectEntry{40, 50, 280, 150}));
    const dv::PointSeries* text = notice->GetPointSeries(badge, HashString("BadgeText"));
    ASSERT_NE(text, nullptr);
    // Frame 2 is not one of the blanks (0-based 0 and 3), so the point sits where the manifest put
    // it.
    EXPECT_EQ(text->GetPoint(2), (dv::AnimFile::PointEntry{160, 96}));
    // At rest the text that rides on the point is out of sight with the panel.
    EXPECT_EQ(text->GetPoint(0), (dv::AnimFile::PointEntry{160, 96 - 240}));
    EXPECT_EQ(text->GetPoint(3), (dv::AnimFile::PointEntry{160, 96 - 240}));

    // The blanks from "blank 1 4" leave all 320 * 240 = 76800 pixels empty.
    for (uint16_t end : {0, 3})
        EXPECT_EQ(Draw(*notice, HashString("Badge"), end).Count(dvtest::Rgba{}), 320 * 240) << end;
    const dvtest::Frame shown = Draw(*notice, HashString("Badge"), 1);
    int inside = 0, outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            (x >= 40 && x < 280 && y >= 50 && y < 150 ? inside : outside) +=
                shown.At(x, y) != dvtest::Rgba{} ? 1 : 0;
    // Frame 1 must cover all 240 * 100 = 24000 pixels inside and none outside.
    EXPECT_EQ(inside, 240 * 100);
    EXPECT_EQ(outside, 0);
}

// A piece's lit frames differ from its unlit ones over most of the picture; a token is a square
// of its colour.
TEST_F(AssetKitLoadTest, LitFramesAndTokensDrawAsTheirPiecesNeed)
{
    auto shape = Load("Shape");
    ASSERT_TRUE(shape->IsLoaded());
    const dvtest::Frame unlit = Draw(*shape, HashString("Board"), 0);
    // "lit 2 4" makes 0-based frame 1 lit. Frame 1 must differ from unlit frame 0 on more than
    // half of 1200 pixels, that is 600. Unlit frame 2 must differ from frame 0 on fewer than 300.
    EXPECT_GT(Differing(unlit, Draw(*shape, HashString("Board"), 1), 40, 30), 40 * 30 / 2);
    EXPECT_LT(Differing(unlit, Draw(*shape, HashString("Board"), 2), 40, 30), 40 * 30 / 4);

    auto blob = Load("Blob");
    ASSERT_TRUE(blob->IsLoaded());
    // Five bits a channel: within 8 of the colour.
    const auto near = [](dvtest::Rgba a, dvtest::Rgba b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    };
    // Sampled at (5, 5), the centre of the 10 x 10 token.
    EXPECT_TRUE(near(Draw(*blob, HashString("Red"), 0).At(5, 5), {220, 40, 40, 255}));
    const dvtest::Frame flash = Draw(*blob, HashString("BlueFlash"), 0);
    EXPECT_TRUE(near(flash.At(5, 5), {40, 90, 230, 255}));
    // A corner of BlueFlash must be white while its centre is blue.
    EXPECT_EQ(flash.At(0, 0), dvtest::kWhite);
}

// An event is called in its frame alone, by its name's hash, in the series named.
TEST_F(AssetKitLoadTest, ACallbackCallsItsEventInItsFrameAlone)
{
    auto badge = Load("Badge");
    ASSERT_TRUE(badge->IsLoaded());
    const uint16_t achieved = badge->GetSequenceIndexByName(HashString("Achieved"));
    // Achieved's callback carries the hash of "audio", the event named in the manifest line.
    ASSERT_EQ(badge->GetCallbackName(achieved, 0), HashString("audio"));
    // The last argument walks Achieved's three frames. Only index 1, the manifest's 1-based frame
    // 2, holds the hash of "ding"; the other frames hold 0.
    EXPECT_EQ(badge->GetCallbackValue(achieved, 0, 0), 0u);
    EXPECT_EQ(badge->GetCallbackValue(achieved, 0, 1), HashString("ding"));
    EXPECT_EQ(badge->GetCallbackValue(achieved, 0, 2), 0u);
}

// A picture in parts: each sequence draws its own rectangle's part, and nothing in its blanks.
TEST_F(AssetKitLoadTest, APictureInPartsDrawsEachSequenceInsideItsRectangleAlone)
{
    auto parts = Load("Parts");
    ASSERT_TRUE(parts->IsLoaded());
    const struct {
        const char* sequence;
        uint16_t    frame;
        int         x0, y0, x1, y1;  // the drawn part; empty for a blank frame
    } kCases[] = {{"Piece1", 0, 10, 20, 70, 60}, {"Piece1", 1, 0, 0, 0, 0}, {"Piece2", 2, 200, 100, 260, 140}};
    for (const auto& c : kCases) {
        const dvtest::Frame shown = Draw(*parts, HashString(c.sequence), c.frame);
        int inside = 0, outside = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                (x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1 ? inside : outside) +=
                    shown.At(x, y) != dvtest::Rgba{} ? 1 : 0;
        // Piece1's frame 0 fills 60 * 40 = 2400 pixels, and Piece2's frame 2 fills 60 * 40 = 2400.
        EXPECT_EQ(inside, (c.x1 - c.x0) * (c.y1 - c.y0)) << c.sequence << " " << c.frame;
        EXPECT_EQ(outside, 0) << c.sequence << " " << c.frame;
    }
}

// Walls over a canvas: nothing but the rectangles, each only in the sequences that have it.
TEST_F(AssetKitLoadTest, AnOverlayDrawsOnlyTheRectanglesOfItsSequence)
{
    auto walls = Load("Walls");
    ASSERT_TRUE(walls->IsLoaded());
    const uint16_t maze1 = walls->GetSequenceIndexByName(HashString("Maze1"));
    const uint16_t maze2 = walls->GetSequenceIndexByName(HashString("Maze2"));
    // Band names no sequence, so both mazes have it; Wall lists only Maze2.
    EXPECT_NE(walls->GetRectSeries(maze1, HashString("Band")), nullptr);
    EXPECT_EQ(walls->GetRectSeries(maze1, HashString("Wall")), nullptr);
    const dv::RectSeries* wall = walls->GetRectSeries(maze2, HashString("Wall"));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetRect(0), (dv::AnimFile::RectEntry{100, 50, 110, 150}));

    struct Case {
        const char* sequence;
        bool hasWall;
    };
    for (const Case& c : {Case{"Maze1", false}, Case{"Maze2", true}}) {
        SCOPED_TRACE(c.sequence);
        const dvtest::Frame shown = Draw(*walls, HashString(c.sequence), 0);
        int band = 0, onWall = 0, elsewhere = 0, ink = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool drawn = shown.At(x, y) != dvtest::Rgba{};
                // Band's rows 0 to 27 are tested first, so the Wall area below them is counted
                // apart.
                if (y < 28) {
                    band += drawn ? 1 : 0;
                    ink += shown.At(x, y) == dvtest::kWhite ? 1 : 0;
                } else if (x >= 100 && x < 110 && y >= 50 && y < 150) {
                    onWall += drawn ? 1 : 0;
                } else {
                    elsewhere += drawn ? 1 : 0;
                }
            }
        }
        // The band is always fully drawn: 320 * 28 = 8960 pixels.
        EXPECT_EQ(band, 320 * 28);
        // Wall's 10 * 100 = 1000 pixels are drawn in Maze2 only.
        EXPECT_EQ(onWall, c.hasWall ? 10 * 100 : 0);
        EXPECT_EQ(elsewhere, 0);
        // The names are written in the band.
        EXPECT_GT(ink, 100);
    }
}

// A piece to colour: uncoloured in its first frame, then in the palettes' colours in turn.
TEST_F(AssetKitLoadTest, AColouredSequencesLaterFramesTakeThePalettesColours)
{
    auto walls = Load("Walls");
    ASSERT_TRUE(walls->IsLoaded());
    // A texel of the piece's fill, inside its border and away from the labels (in the band).
    const dvtest::Rgba first = Draw(*walls, HashString("Piece1"), 1).At(205, 95);
    // The expected colour is quantised to RGBA5551 as the texture stores it, so an exact
    // comparison holds.
    EXPECT_EQ(first, dvfmt::QuantiseTexel(dv::PixelFormat::eRGBA5551, {200, 40, 40, 255}));
    // Frame 2 takes the next palette colour in turn.
    EXPECT_EQ(Draw(*walls, HashString("Piece1"), 2).At(205, 95),
              dvfmt::QuantiseTexel(dv::PixelFormat::eRGBA5551, {210, 110, 20, 255}));
    // Frame 0 is uncoloured, so it must differ from frame 1's fill.
    EXPECT_NE(Draw(*walls, HashString("Piece1"), 0).At(205, 95), first);
}

// A piece coloured in shows its colour, a pattern's second colour as its border; its frames not
// coloured are white as a page to colour, whatever their name.
TEST_F(AssetKitLoadTest, APiecesFramesShowTheirColoursAndTheOthersAreWhite)
{
    auto book = Load("Book");
    ASSERT_TRUE(book->IsLoaded());
    const auto texel = [](dvtest::Rgba c) { return dvfmt::QuantiseTexel(dv::PixelFormat::eRGBA5551, c); };
    // The colour most of the piece shows, and a texel of its border.
    const auto look = [&](const char* piece, uint16_t frame, int x0, dvtest::Rgba& border) {
        const dvtest::Frame shown = Draw(*book, HashString(piece), frame);
        // The border sample is one pixel inside the piece's left edge, on row 50.
        border = shown.At(x0 + 1, 50);
        std::map<uint32_t, int> counts;
        for (int y = 10; y < 90; ++y)
            for (int x = x0; x < x0 + 60; ++x) {
                const dvtest::Rgba c = shown.At(x, y);
                // r, g and b are packed into one key, so identical colours group together.
                ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
            }
        uint32_t most = 0;
        for (const auto& [colour, count] : counts)
            most = count > counts[most] ? colour : most;
        return dvtest::Rgba{uint8_t(most >> 16), uint8_t(most >> 8), uint8_t(most), 255};
    };
    // The uncoloured page, quantised like every other texel.
    const dvtest::Rgba page = texel({245, 245, 240, 255});
    struct Case {
        const char* piece;
        uint16_t frame;
        int x0;
        dvtest::Rgba fill, border;
    };
    // Frame 1 is pink with a white border, and frame 2 red with a yellow border. Frames 0 and 3
    // show the page with a border of 110 in each channel.
    const Case kCases[] = {
        {"Piece1", 0, 10, page, texel({110, 110, 110, 255})},
        {"Piece1", 1, 10, texel({240, 120, 180, 255}), dvtest::kWhite},
        {"Piece2", 2, 100, texel({200, 40, 40, 255}), texel({170, 150, 0, 255})},
        {"Piece2", 3, 100, page, texel({110, 110, 110, 255})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.piece) + " frame " + std::to_string(c.frame));
        dvtest::Rgba border;
        EXPECT_EQ(look(c.piece, c.frame, c.x0, border), c.fill);
        EXPECT_EQ(border, c.border);
    }
}

TEST_F(AssetKitLoadTest, AMaskHoldsItsRegionsInTheirExactColoursOnBlack)
{
    dv::TextureFile mask;
    LoadTexture("Mask", mask);
    ASSERT_NE(mask.GetPixels(), nullptr);
    ASSERT_EQ(mask.GetWidth(), 64u);
    ASSERT_EQ(mask.GetHeight(), 32u);
    auto at = [&mask](uint32_t x, uint32_t y) {
        // Four bytes a pixel; row y starts at y * 64 pixels.
        const uint8_t* p = mask.GetPixels() + (size_t(y) * 64 + x) * 4;
        return dvtest::Rgba{p[0], p[1], p[2], p[3]};
    };
    // Region one covers x and y 0 to 31, so (31, 31) is its last pixel. Region two covers x 32 to
    // 63 and y 8 to 23. The pixels (40, 4) and (40, 24) lie outside both and stay black.
    EXPECT_EQ(at(0, 0), dvtest::kRed);
    EXPECT_EQ(at(31, 31), dvtest::kRed);
    EXPECT_EQ(at(32, 8), dvtest::kBlue);
    EXPECT_EQ(at(63, 23), dvtest::kBlue);
    EXPECT_EQ(at(40, 4), dvtest::kBlack);
    EXPECT_EQ(at(40, 24), dvtest::kBlack);
}

// A canvas paints its brush with the stored rows bottom up: a brush's top row is stored last,
// in the 5-6-5 texels of the canvases' pages.
TEST_F(AssetKitLoadTest, ABrushIsStoredInFiveSixFiveWithItsTopRowLast)
{
    dv::TextureFile brush;
    LoadTexture("Brush", brush);
    ASSERT_NE(brush.GetPixels(), nullptr);
    EXPECT_EQ(brush.GetPixelFormat(), dv::PixelFormat::eRGB565);
    ASSERT_EQ(brush.GetWidth(), 8u);
    ASSERT_EQ(brush.GetHeight(), 4u);
    auto stored = [&brush](uint32_t x, uint32_t row) {
        const uint8_t* p = brush.GetPixels() + (size_t(row) * 8 + x) * 2;
        // Two bytes a texel, little-endian.
        return uint16_t(p[0] | p[1] << 8);
    };
    for (uint32_t x : {0u, 7u}) {
        // The region is the brush's top row, y 0 to 0, and is stored as row 3 of 4 because rows
        // run bottom up; rows 2 and 0 stay 0.
        EXPECT_EQ(stored(x, 3), 0x07E0);
        EXPECT_EQ(stored(x, 2), 0x0000);
        EXPECT_EQ(stored(x, 0), 0x0000);
    }
}

// A mask of pieces holds each region's 5-5-5-1 code exactly, its top row last, on code 0.
TEST_F(AssetKitLoadTest, AMaskOfPiecesHoldsItsCodesInFiveFiveFiveOneWithItsTopRowLastOnClear)
{
    dv::TextureFile mask;
    LoadTexture("Pieces", mask);
    ASSERT_NE(mask.GetPixels(), nullptr);
    EXPECT_EQ(mask.GetPixelFormat(), dv::PixelFormat::eRGBA5551);
    ASSERT_EQ(mask.GetWidth(), 8u);
    ASSERT_EQ(mask.GetHeight(), 4u);
    auto stored = [&mask](uint32_t x, uint32_t row) {
        const uint8_t* p = mask.GetPixels() + (size_t(row) * 8 + x) * 2;
        return uint16_t(p[0] | p[1] << 8);
    };
    // The region covers x 0 to 3 of the top row, stored as row 3. x 4 and the bottom row keep code
    // 0.
    EXPECT_EQ(stored(0, 3), 0xFB01);
    EXPECT_EQ(stored(3, 3), 0xFB01);
    EXPECT_EQ(stored(4, 3), 0x0000);
    EXPECT_EQ(stored(0, 0), 0x0000);
}

TEST_F(AssetKitLoadTest, FontsLoadAtEverySizeAndMeasureText)
{
    // The manager is created and destroyed inside the test, after each font is released.
    dv::FontManager::Create();
    for (uint32_t size : {7u, 9u}) {
        dv::Font* font = dv::FontManager::Get()->GetFont("Debug", size);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->IsLoaded());
        const dv::Vector2 measured = font->MeasureText("Settings 12");
        // "Settings 12" has 11 characters, so a width above 3 times the size is a loose bound,
        // while the height must equal the size exactly.
        EXPECT_GT(measured.x, dv::Real(int32_t(size) * 3));
        EXPECT_EQ(measured.y, dv::Real(int32_t(size)));
        dv::FontManager::Get()->ReleaseFont(font);
    }
    dv::FontManager::Destroy();
}

// A one-bit font keeps what a stem straddling two columns of pixels would lose: drawn by the
// engine, each of these glyphs is one unbroken run of rows.
TEST_F(AssetKitLoadTest, ThinStemsKeepTheirInkAtEverySize)
{
    dv::FontManager::Create();
    for (uint32_t size : {7u, 9u}) {
        dv::Font* font = dv::FontManager::Get()->GetFont("Debug", size);
        ASSERT_NE(font, nullptr);
        for (const char* glyph : {"1", "l", "I", "|", "7"}) {
            SCOPED_TRACE(std::string(glyph) + " at " + std::to_string(size));
            dv::TextSurface surface;
            surface.Initialise(320, 240, 8);
            dv::TextProperties white;
            white.colour = dv::Vector3(dv::Real(1), dv::Real(1), dv::Real(1));
            white.alpha = dv::Real(1);
            surface.DrawText(glyph, font, dv::Real(10), dv::Real(10), white);
            m_gl.ResetState();
            dvtest::GLContext::ProjectVirtualPixels();
            surface.Draw();
            const dvtest::Frame drawn = Capture();
            std::string rows;  // '#' for a row with ink
            // Scans a size x size square at the draw point (10, 10) row by row, marking each row
            // that holds any white pixel.
            for (int y = 10; y < 10 + int(size); ++y) {
                bool inked = false;
                for (int x = 10; x < 10 + int(size); ++x)
                    inked = inked || drawn.At(x, y) == dvtest::kWhite;
                rows += inked ? '#' : '.';
            }
            const size_t first = rows.find('#'), last = rows.rfind('#');
            ASSERT_NE(first, std::string::npos) << rows;
            // The first '.' after the first '#' and the first after the last '#' coincide only
            // when no gap lies between them.
            EXPECT_EQ(rows.find('.', first), rows.find('.', last)) << rows;  // no gap between
            // The run must span at least size / 2 rows: 3 at size 7 and 4 at size 9.
            EXPECT_GE(last - first + 1, size / 2) << rows;
        }
        dv::FontManager::Get()->ReleaseFont(font);
    }
    dv::FontManager::Destroy();
}

TEST_F(AssetKitLoadTest, TheTransitionModelLoadsWithARepeatingCaptureMaterial)
{
    std::string path;
    ASSERT_TRUE(dv::PathRegistry::sm_pInstance->FindFile(
        dv::PathRegistry::sm_pInstance->m_modelsPaths, "ScreenTransition.mmd", path));
    dv::ModelFile model(path, 0);
    // The model must hold exactly one material.
    ASSERT_EQ(model.GetMaterialCount(), 1u);
    EXPECT_EQ(model.GetMaterial(0)->m_nameHash, HashString("ScreenCapture"));
    EXPECT_EQ(model.GetMaterial(0)->m_repeatV, 1);
    // Its material's texture is found too, though the transition replaces it with the capture.
    EXPECT_TRUE(dv::PathRegistry::sm_pInstance->FindFile(
        dv::PathRegistry::sm_pInstance->m_texturesPaths, "ScreenCapture.tex", path));
}

TEST_F(AssetKitLoadTest, SoundsAreFoundAndDecodeAtTheirRatesAndLengths)
{
    const dv::PathRegistry& paths = *dv::PathRegistry::sm_pInstance;
    std::string path;
    ASSERT_TRUE(paths.FindAudioFile("Ding", paths.m_memoryExtension, path));
    EXPECT_NE(path.find("/Audio/Memory/"), std::string::npos);
    dv::SoundBuffer ding(path);
    EXPECT_EQ(ding.GetSampleRate(), 16000u);
    // 400 ms at 16000 samples a second and two bytes a sample: 16000 * 2 * 400 / 1000 = 12800
    // bytes.
    EXPECT_EQ(ding.GetDataSize(), 16000u * 2 * 400 / 1000);

    struct Case {
        const char* name;
        const char* folder;
        uint32_t minMs, maxMs;
    };
    const Case kCases[] = {
        {"QZNA0001", "/Audio/Dialogue/", 1200, 2500},
        {"QZNA0002", "/Audio/Dialogue/", 1200, 2500},
        {"Click", "/Audio/SFX/", 100, 400},
        {"Loop", "/Audio/Music/", 600, 600},
    };
    std::map<std::string, std::vector<int16_t>> decoded;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(paths.FindAudioFile(c.name, paths.m_streamExtension, path));
        // Each kind of sound is looked for in its own folder.
        EXPECT_NE(path.find(c.folder), std::string::npos);
        std::unique_ptr<CAudioSource> source = OpenOggAudioSource(path);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->Channels(), 1u);
        std::vector<int16_t>& samples = decoded[c.name];
        // Samples are appended until a window marked final, and the final window's samples are
        // kept too.
        for (tAudioWindow window = source->Next();; window = source->Next()) {
            samples.insert(samples.end(), window.pFrames, window.pFrames + window.count);
            if (window.final)
                break;
        }
        // Mono, so samples equal frames: 9600 samples at 16000 Hz give 600 ms, and Loop, from
        // "music Loop 600", must come out exactly 600.
        const uint32_t ms = uint32_t(samples.size() * 1000 / source->SampleRate());
        EXPECT_GE(ms, c.minMs);
        EXPECT_LE(ms, c.maxMs);
    }
    // Every clip sounds different.
    EXPECT_NE(decoded["QZNA0001"], decoded["QZNA0002"]);
}

}  // namespace
