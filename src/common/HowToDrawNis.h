#pragma once

#include "src/common/GameNisScene.h"

#include <cstdint>
#include <memory>

namespace dvfw {
class Canvas;
}

namespace game {

// What the drawing-lesson intro and outro show and say in a wing.
struct HowToDrawShot {
    const char* sequence;  // of the main animation; "Play" outside the story wings
    const char* clip;      // null outside the story wings
    bool        early;     // a "1" picture, shown before the wing's later lessons
};

// The drawing lessons' intro and outro: the wing's early or later picture with its words, by
// the wing's step and the coin its intro tossed.
class HowToDrawNis : public GameNisScene {
public:
    void SetWing(int32_t wing) { m_wing = wing; }
    int32_t GetWing() const { return m_wing; }

    // dv::Scene
    void Leave() override;

protected:
    // threshold: the steps after which the later picture shows (per wing, blue first).
    HowToDrawNis(const char* name, const HowToDrawShot (&table)[5][3], const uint32_t (&threshold)[5]);

    // The shot for the saved step and a coin of 0 or 1.
    HowToDrawShot Shot(uint32_t coin) const;
    // The picture and words, or "Play" and two seconds outside the story wings; then the end.
    void PlayShot(const HowToDrawShot& shot);

    int32_t m_wing = 0;

private:
    const HowToDrawShot (&m_table)[5][3];
    const uint32_t (&m_threshold)[5];
};

// Tosses the wing's coin and keeps it in the save for the outro.
class HowToDrawIntroNis : public HowToDrawNis {
public:
    HowToDrawIntroNis();

    // Holds the main animation on the picture Play will show.
    void HoldFirst();

    void Play() override;
};

// Shows the child's saved drawing in the "Hotspot0" rectangle of the early pictures.
class HowToDrawOutroNis : public HowToDrawNis {
public:
    HowToDrawOutroNis();
    ~HowToDrawOutroNis() override;

    // Holds the picture Play will show and, for an early one, loads the saved drawing.
    void PreparePicture();
    bool IsPictureLoaded() const { return m_pictureLoaded; }

    void Play() override;
    void Draw(dvfw::NisView& view) override;

private:
    std::unique_ptr<dvfw::Canvas> m_pCanvas;
    bool                          m_pictureLoaded = false;
};

}  // namespace game
