#include "src/common/HowToDrawNis.h"

#include "engine/core/Hash.h"
#include "engine/graphics/RenderUtils.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ui/Canvas.h"
#include "src/common/activity/a5/A5LevelDataTable.h"

#include <cstdlib>
#include <limits>

namespace game {

namespace {

// Rows by wing (blue, green, magenta, orange, yellow); columns: the later picture, the early
// picture with coin 0, the early picture with coin 1.
const HowToDrawShot kIntroShots[5][3] = {
    {{"Blue2", "QZBL0035", false}, {"Blue1", "QZBL0034", true}, {"Blue1", "QZBL5020", true}},
    {{"Green2", "QZGR0035", false}, {"Green1", "QZGR0034", true}, {"Green1", "QZGR5000", true}},
    {{"Magenta2", "QZPR0037", false}, {"Magenta1", "QZPR0036", true}, {"Magenta1", "QZPR5005", true}},
    {{"Orange1", "QZOR0038", true}, {"Orange1", "QZOR0038", true}, {"Orange1", "QZOR5020", true}},
    {{"Yellow2", "QZYE0049", false}, {"Yellow1", "QZYE0048", true}, {"Yellow1", "QZYE5015", true}},
};

const HowToDrawShot kOutroShots[5][3] = {
    {{"Blue2", "QZBL0037", false}, {"Blue1", "QZBL0036", true}, {"Blue1", "QZBL5025", true}},
    {{"Green2", "QZGR0037", false}, {"Green1", "QZGR0036", true}, {"Green1", "QZGR5005", true}},
    {{"Magenta2", "QZPR0039", false}, {"Magenta1", "QZPR0038", true}, {"Magenta1", "QZPR5010", true}},
    {{"Orange1", "QZOR0039", true}, {"Orange1", "QZOR0039", true}, {"Orange1", "QZOR5025", true}},
    {{"Yellow2", "QZYE0051", false}, {"Yellow1", "QZYE0050", true}, {"Yellow1", "QZYE5020", true}},
};

// The orange wing has no later picture.
constexpr uint32_t kNever = std::numeric_limits<uint32_t>::max();
// The outro counts the lesson just finished, so the blue wing's later picture comes one step on.
const uint32_t kIntroThreshold[5] = {3, 3, 3, kNever, 3};
const uint32_t kOutroThreshold[5] = {4, 3, 3, kNever, 3};

constexpr HowToDrawShot kPlayShot = {"Play", nullptr, false};
constexpr int kPlayWaitMs = 2000;

// The part of the 512 x 256 page that holds the 320 x 240 picture.
const dv::Vector2 kPictureUvFrom{dv::Real(), dv::Real()};
const dv::Vector2 kPictureUvTo{dv::Real(0.625), dv::Real(0.9375)};

}  // namespace

HowToDrawNis::HowToDrawNis(const char* name, const HowToDrawShot (&table)[5][3], const uint32_t (&threshold)[5])
    : GameNisScene(name), m_table(table), m_threshold(threshold)
{
}

void HowToDrawNis::Leave()
{
    m_sequencer.Empty();
}

HowToDrawShot HowToDrawNis::Shot(uint32_t coin) const
{
    if (!IsStoryWing(m_wing))
        return kPlayShot;
    const HowToDrawShot (&row)[3] = m_table[m_wing];
    if (SavedStep(m_wing) > m_threshold[m_wing])
        return row[0];
    return row[coin != 0 ? 2 : 1];
}

void HowToDrawNis::PlayShot(const HowToDrawShot& shot)
{
    BeginScript();
    SeqShow(shot.sequence);
    if (shot.clip != nullptr)
        SeqSay(shot.clip);
    else
        SeqWait(kPlayWaitMs);
    SeqComplete();
}

// Intro

HowToDrawIntroNis::HowToDrawIntroNis() : HowToDrawNis("HowToDrawIntroNis", kIntroShots, kIntroThreshold) {}

void HowToDrawIntroNis::HoldFirst()
{
    HoldMain(dv::HashString(Shot(0).sequence));
}

void HowToDrawIntroNis::Play()
{
    const uint32_t coin = uint32_t(std::rand() % 2);
    SaveVariant(m_wing, coin);
    PlayShot(Shot(coin));
}

// Outro

HowToDrawOutroNis::HowToDrawOutroNis() : HowToDrawNis("HowToDrawOutroNis", kOutroShots, kOutroThreshold) {}

HowToDrawOutroNis::~HowToDrawOutroNis() = default;

void HowToDrawOutroNis::PreparePicture()
{
    m_pCanvas = std::make_unique<dvfw::Canvas>(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB);
    m_pCanvas->Initialize(512, 256);
    const HowToDrawShot shot = Shot(SavedVariant(m_wing));
    HoldMain(dv::HashString(shot.sequence));
    // Without the file there is no drawing to show, only the picture's own frame.
    const std::string path = A5LevelDataTable::GetStorageName();
    m_pictureLoaded = shot.early && !path.empty() && m_pCanvas->Load(path);
}

void HowToDrawOutroNis::Play()
{
    PlayShot(Shot(SavedVariant(m_wing)));
}

void HowToDrawOutroNis::Draw(dvfw::NisView& view)
{
    HowToDrawNis::Draw(view);
    if (!m_pictureLoaded || m_pCanvas == nullptr || m_pCanvas->GetCurrentPage() == nullptr)
        return;
    const dv::Rectangle spot = m_pMain->GetRect(dv::HashString("Hotspot0"), -1, dv::AnimFile::kCurrentSequence);
    // The lesson paints the page with its first row at the top of the screen, as it shows it:
    // the first row goes to the top of the rectangle.
    const dv::Real depth = dv::kRealOne;
    dv::DrawTexture(*m_pCanvas->GetCurrentPage(), dv::Vector3(spot.x0, spot.y0, depth),
                    dv::Vector3(spot.x1, spot.y1, depth), kPictureUvFrom, kPictureUvTo);
}

}  // namespace game
