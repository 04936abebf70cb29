#pragma once

#include "engine/agent/Scene.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace dvfw {

class NisScene;

// The window through which a cut-scene is drawn and given input.
class NisView : public dv::Window {
public:
    explicit NisView(NisScene& scene) : m_scene(scene) {}

    void Draw() override;
    bool HandleInput() override;

private:
    NisScene& m_scene;
};

// A cut-scene: one main sprite (and an optional overlay sprite a derived scene may show) played
// by a script of sequences, sounds and waits in its own sequencer. It ends once with the
// finished reason, by its script or by the child's skip (A, B, a shoulder or a fresh touch)
// while skippable. Derived cut-scenes write their scripts in Play.
class NisScene : public dv::Scene {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("NisScene", dv::Scene::typeInfo);

    // overlayName may be null. The main sprite is held black on "Black", the overlay on "Idle",
    // when they have those sequences.
    NisScene(const char* name, const char* overlayName);
    ~NisScene() override;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Scene
    void Update(uint32_t ms) override;
    void Enter() override;
    void Leave() override {}
    // The default script: "Page1" to its end, two seconds, then the end.
    void Play() override;
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }

    // Cut-scene
    virtual void Skip();
    virtual void Draw(NisView& view);
    // Consumes all input, whatever the scene's pause and lock flags.
    virtual bool HandleInput(NisView& view);
    virtual bool IsComplete() { return m_completed; }
    // Ends the scene the first time only.
    virtual void Complete();
    virtual bool IsSkippable() const { return m_skippable; }
    virtual void SetSkippable(bool skippable) { m_skippable = skippable; }

    // Script: each appends one item.
    void SeqAnim(dv::TileAnimation* animation, uint32_t sequence, bool noWait);
    void SeqWait(int ms);
    // With copy, a copy plays and the item ends at once; otherwise the item waits for the sound.
    void SeqStreamingSound(const std::string& name, bool copy, uint32_t category);
    void SeqMemorySound(const std::string& name, bool copy, uint32_t category);
    void SeqComplete();

    // Queries
    dv::TileAnimation* GetMainAnimation() const { return m_pMain; }
    dv::TileAnimation* GetOverlayAnimation() const { return m_pOverlay; }
    dv::AnimationEngine& GetEngine() { return m_engine; }
    Sequencer& GetSequencer() { return m_sequencer; }

protected:
    // The script words over the scene's sequencer, for derived cut-scenes' own steps.
    SeqScript Script() { return SeqScript(m_sequencer); }

    NisView             m_view;
    dv::AnimationEngine m_engine;
    dv::TileAnimData*   m_pMainData = nullptr;     // owned
    dv::TileAnimation*  m_pMain = nullptr;         // owned
    dv::TileAnimData*   m_pOverlayData = nullptr;  // owned
    dv::TileAnimation*  m_pOverlay = nullptr;      // owned
    bool                m_skippable = true;
    bool                m_completed = false;
    Sequencer           m_sequencer;
};

}  // namespace dvfw
