/*
 * Declares the story wings' intro and outro scenes as one base that keeps a clip name, plus a
 * small subclass per scene that supplies only its scene name and clip. Play reads the clip through
 * the virtual GetClip. A subclass can therefore choose its clip when the scene plays rather than
 * when it is built, as the orange outro does from a saved variant.
 */
#pragma once

#include "src/common/GameNisScene.h"

namespace game {

// The intros and outros of the story wings: the main animation's "Idle" while one clip is said.
class WingNis : public GameNisScene {
public:
    void Play() override;

protected:
    // Protected, so only the subclasses build it. Only the pointer is kept, so the clip text must
    // outlive the scene; the string literals passed below do.
    WingNis(const char* name, const char* clip) : GameNisScene(name), m_clip(clip) {}

    virtual const char* GetClip() const { return m_clip; }

private:
    const char* m_clip;
};

class BlueWingIntroNis : public WingNis {
public:
    BlueWingIntroNis() : WingNis("BlueWingIntroNis", "QZBL0013") {}
};

class BlueWingOutroNis : public WingNis {
public:
    BlueWingOutroNis() : WingNis("BlueWingOutroNis", "QZBL0014") {}
};

class GreenWingOutroNis : public WingNis {
public:
    GreenWingOutroNis() : WingNis("GreenWingOutroNis", "QZGR0013") {}
};

class MagentaWingIntroNis : public WingNis {
public:
    MagentaWingIntroNis() : WingNis("MagentaWingIntroNis", "QZPR0015") {}
};

class MagentaWingOutroNis : public WingNis {
public:
    MagentaWingOutroNis() : WingNis("MagentaWingOutroNis", "QZPR0017") {}
};

class OrangeWingIntroNis : public WingNis {
public:
    OrangeWingIntroNis() : WingNis("OrangeWingIntroNis", "QZOR0012") {}
};

// Its words follow the picture variant the orange wing last chose.
class OrangeWingOutroNis : public WingNis {
public:
    OrangeWingOutroNis() : WingNis("OrangeWingOutroNis", "QZOR0013") {}

protected:
    const char* GetClip() const override;
};

class YellowWingIntroNis : public WingNis {
public:
    YellowWingIntroNis() : WingNis("YellowWingIntroNis", "QZYE0023") {}
};

class YellowWingOutroNis : public WingNis {
public:
    YellowWingOutroNis() : WingNis("YellowWingOutroNis", "QZYE0024") {}
};

}  // namespace game
