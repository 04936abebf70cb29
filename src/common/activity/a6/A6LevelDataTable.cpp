// The rub-to-reveal pictures: each wing's two, picture 0 first. The green wing rubs the same area
// in both of its pictures.

#include "src/common/activity/a6/A6LevelDataTable.h"

#include <algorithm>

namespace game {

namespace {

// Every picture but the orange wing's two carries this value.
constexpr dv::Real kValue = dv::Real::FromRaw(0xE666);        // 0.9
constexpr dv::Real kOrangeValue = dv::Real::FromRaw(0xF333);  // 0.95

// Each row gives the layer sequence, the reveal texture, the mask texture, up to two intro clips,
// up to two outro clips and the value; both blue pictures open with the same clip.
const A6_imageData blueWing[A6LevelDataTable::kPictureCount] = {
    {"Blue1", "A6_Blue", "A6_BlueLayer", {"QZBL0043", nullptr}, {"QZBL0044", nullptr}, kValue},
    {"Blue2", "A6_Blue2", "A6_Blue2Layer", {"QZBL0043", nullptr}, {"QZBL5030", nullptr}, kValue},
};

// Both green pictures share one mask texture, and only the first opens and closes with two clips
// each.
const A6_imageData greenWing[A6LevelDataTable::kPictureCount] = {
    {"Green1", "A6_Green1", "A6_RubLayer2", {"QZGR0041", "QZGR0042"}, {"QZGR0044", "QZGR0012"}, kValue},
    {"Green2", "A6_Green2", "A6_RubLayer2", {"QZGR0043", nullptr}, {"QZGR0045", nullptr}, kValue},
};

const A6_imageData magentaWing[A6LevelDataTable::kPictureCount] = {
    {"Magenta1", "A6_Magenta", "A6_MagentaLayer", {"QZPR0045", nullptr}, {"QZPR0046", nullptr}, kValue},
    {"Magenta2", "A6_Magenta2", "A6_Magenta2Layer", {"QZPR0045", nullptr}, {"QZPR5015", nullptr}, kValue},
};

const A6_imageData orangeWing[A6LevelDataTable::kPictureCount] = {
    {"Orange1", "A6_Orange", "A6_Orange1Layer", {"QZOR0045", nullptr}, {"QZOR0046", nullptr}, kOrangeValue},
    {"Orange2", "A6_Orange2", "A6_Orange2Layer", {"QZOR5030", nullptr}, {"QZOR5035", nullptr}, kOrangeValue},
};

// Indexed by wing number, so the order must follow kBlueWing to kOrangeWing; each entry points at
// kPictureCount rows.
const A6_imageData* const kWings[A6LevelDataTable::kWingCount] = {blueWing, greenWing, magentaWing, orangeWing};

// Same order as kWings; the magenta wing's marker is the purple pip.
const char* const kPips[A6LevelDataTable::kWingCount] = {"BluePip", "GreenPip", "PurplePip", "OrangePip"};

}  // namespace

const A6_imageData* A6LevelDataTable::GetImageData(int wing, int picture)
{
    // An out-of-range wing gives null, and A6Scene::Enter then falls back to the blue wing.
    if (wing < 0 || wing >= kWingCount)
        return nullptr;
    // The picture is clamped rather than rejected: -1 gives picture 0 and 5 gives picture 1.
    return &kWings[wing][std::clamp(picture, 0, kPictureCount - 1)];
}

std::string A6LevelDataTable::GetPipImage(int wing)
{
    // The fallback keeps the lookup inside the array for any wing number, e.g. -1 or 4 both give
    // the blue pip.
    return kPips[wing >= 0 && wing < kWingCount ? wing : 0];
}

}  // namespace game
