#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimInfo.h"
#include "engine/graphics/Animation.h"

#include <cstdint>
#include <memory>

namespace dv {

class RenderBuffer2D;
class TileAnimData;
class TileAnimFrame;

// The sprite: plays the sequences of a TileAnimData by name hash, steps its frames at a frame
// rate, loops or ends, reports the callback values of the frame it shows, and places itself with
// a position (z is the depth), an anchor point, flips, scale and rotation. Queries answer in
// world space or animation space (the file's pixels relative to the animation's origin).
//
// The data must outlive the sprite. Empty data, a sequence without frames, a frame outside its
// sequence and data without a frame holder are all drawn as nothing and answered as absent.
class TileAnimation : public Animation, public AnimInfo {
public:
    // The frame rate sprites created afterwards take.
    static Real DefaultFPS;

    explicit TileAnimation(TileAnimData* data);
    ~TileAnimation() override;

    // Animation
    void Update(uint32_t ms) override;
    void Draw() override;
    void DrawBuffered(RenderBuffer2D& buffer) override;
    void UnloadOffscreenResources() override;
    bool IsOnScreen(const Rectangle& visible) const override;
    bool HitTest(const Vector2& point) const override;
    bool HitTestBounds(const Vector2& point) const override;
    bool HitTestBounds(const Vector2& point, uint32_t rectHash) const;

    // Placement: a position written into m_position directly is drawn at once but reaches the
    // world position (points, rectangles, hit tests) only with the next placement, frame or
    // sequence change.
    virtual void SetPosition(const Vector3& position);
    void SetPosition(Real x, Real y, Real z) { SetPosition(Vector3(x, y, z)); }
    void SetPosition(const Vector2& position) { SetPosition(Vector3(position, m_position.z)); }
    void SetPosition(Real x, Real y) { SetPosition(Vector3(x, y, m_position.z)); }
    virtual void SetDepth(Real depth);
    const Vector3& GetPosition() const { return m_position; }
    Real GetDepth() const { return m_position.z; }
    const Vector3& GetWorldPosition() const { return m_worldPosition; }

    // Playback
    virtual bool IsAnimEnded() const { return m_ended; }
    static void SetDefaultFramesPerSecond(Real fps) { DefaultFPS = fps; }
    // 0 or below freezes the sprite on its frame.
    void SetFramesPerSecond(Real fps);
    Real GetFramesPerSecond() const { return m_framesPerSecond; }
    Real GetFrameDuration() const { return m_frameDuration; }
    void SetPlaybackSpeed(Real speed);
    Real GetPlaybackSpeed() const { return m_currentSpeed; }
    // From frame (mod the frame count) forward; a negative frame counts from the end, backward.
    void Play(uint32_t sequenceHash, int32_t frame = 0);
    // By name, for callers that hold one: a sequence the data lacks is reported by its name.
    void Play(const char* sequenceName, int32_t frame = 0);
    void Play(uint32_t sequenceHash, int32_t frame, bool hflip, bool vflip);
    // A play at speed 0: the set speed is kept for the next Play or SetPlaybackSpeed.
    void Hold(uint32_t sequenceHash, int32_t frame, bool hflip, bool vflip);
    void Hold(bool hflip, bool vflip);
    void Hold(uint32_t sequenceHash);
    // Frame 0 of the sequence, keeping speed, direction and flips.
    virtual void PlayAnimSequence(uint32_t sequenceHash);
    virtual void RestartAnimation() { SetCurrentFrame(0); }
    virtual void SetPlaybackForward(bool forward) { m_playbackForward = forward; }
    virtual bool IsPlaybackForward() const { return m_playbackForward; }
    virtual uint16_t GetCurrentFrame() const { return m_currentFrame; }
    virtual uint16_t GetTotalFrames() const;
    // Not checked against the sequence: a frame outside it shows nothing and has no values.
    virtual void SetCurrentFrame(uint16_t frame);
    virtual uint16_t GetCurrentSequenceIndex() const { return m_currentSequence; }
    uint32_t GetLastSequenceHash() const { return m_lastSequenceHash; }

    // Drawing
    virtual void DrawBillboarded();

    // Flips, scale and rotation (degrees)
    virtual void SetHFlip(bool flip);
    virtual void SetVFlip(bool flip);
    virtual bool GetHFlip() const { return m_hFlip < 0; }
    virtual bool GetVFlip() const { return m_vFlip < 0; }
    virtual void SetScale(Real scale);
    virtual void SetHScale(Real scale) { m_hScale = scale; }
    virtual void SetVScale(Real scale) { m_vScale = scale; }
    virtual Real GetHScale() const { return m_hScale; }
    virtual Real GetVScale() const { return m_vScale; }
    virtual void SetXRotation(Real degrees) { m_rotation.x = degrees; }
    virtual void SetYRotation(Real degrees) { m_rotation.y = degrees; }
    virtual void SetZRotation(Real degrees) { m_rotation.z = degrees; }
    virtual Real GetXRotation() const { return m_rotation.x; }
    virtual Real GetYRotation() const { return m_rotation.y; }
    virtual Real GetZRotation() const { return m_rotation.z; }

    // Anchor: the point of a named series that the position places.
    void SetAnchor(uint32_t pointHash);
    void SetAnchorEnabled(bool enabled);
    bool IsAnchorEnabled() const { return m_anchorEnabled; }
    uint32_t GetAnchorHash() const { return m_anchorHash; }
    void SetAnchorHash(uint32_t hash) override { m_anchorHash = hash; }

    // Colour
    void SetAlpha(Real alpha) override { m_alpha = alpha; }
    Real GetAlpha() const { return m_alpha; }
    virtual void SetModulationColor(const Vector3& rgb) { m_color = rgb; }
    virtual const Vector3& GetModulationColor() const { return m_color; }
    // A linear fade of the modulation colour; durations are cut to 32767 ms.
    virtual void ModulateColor(const Vector3& from, const Vector3& to, uint32_t ms);

    // Callbacks: the values of the frame shown, 0 while held.
    uint32_t GetCallback(uint32_t hash) const override;
    void ClearPendingCallback(uint32_t hash) override;

    // Points
    bool HasPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const override;
    bool HasPointSeries(uint32_t pointHash, uint32_t sequenceKey) const override;
    const PointSeries* GetPointSeries(uint32_t pointHash, uint32_t sequenceKey) const override;
    // World space. The anchor of the current frame is used whatever frame is asked, and z is
    // the depth plus the world depth.
    Vector3 GetPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const override;
    Vector3 GetPoint(const PointSeries* series, int32_t frame) const override;
    // Animation space, z 0.
    virtual Vector3 GetAnimationPoint(const PointSeries* series, int32_t frame) const;

    // Sequences
    bool HasSequence(uint32_t sequenceHash) const override;

    // Rectangles: all 0 when absent.
    bool HasRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const override;
    bool HasRectSeries(uint32_t rectHash, uint32_t sequenceKey) const override;
    // The world-space bounding box of the rectangle's transformed corners.
    Rectangle GetRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const override;
    Rectangle GetRect(const RectSeries* series, int32_t frame) const override;
    virtual Rectangle GetLocalRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const;
    virtual Rectangle GetLocalRect(const RectSeries* series, int32_t frame) const;
    // The bounding rectangle, or a 1 x 1 square at the position without one.
    virtual Rectangle GetCellBoundingRect() const;
    virtual bool IsPointInFrameTiles(const Vector2* point) const;
    // Bounding rectangles (or the named series on both) overlapping, edges included.
    bool IntersectsTileAnim(const TileAnimation& other) const;
    bool IntersectsTileAnim(const TileAnimation& other, uint32_t rectHash) const;
    bool GetOverlap(const TileAnimation& other, Rectangle& out) const;

    // Layers: a hash without a layer changes nothing and reads as absent.
    bool AnimationHasLayer(uint32_t layerHash) const override;
    void SetLayerEnabled(uint32_t layerHash, bool enabled) override;
    bool GetLayerEnabled(uint32_t layerHash) const override;
    void SetLayerDepth(uint32_t layerHash, Real depth) override;
    Real GetLayerDepth(uint32_t layerHash) const override;
    virtual void SetLayerAlpha(uint32_t layerHash, Real alpha);
    virtual Real GetLayerAlpha(uint32_t layerHash) const;
    void EnableZFlip(uint32_t /*layerHash*/, bool /*enabled*/) override {}
    bool IsZFlipEnabled(uint32_t /*layerHash*/) const override { return false; }
    void SetRelativeLayering(bool relative) override { m_relativeLayering = relative; }
    bool GetRelativeLayering() const override { return m_relativeLayering; }

    // Data
    TileAnimData* GetTileAnimData() const override { return m_pData; }
    TileAnimFrame* GetFrameHolder() const { return m_pFrameHolder.get(); }
    virtual AnimInfo* GetAnimInfo() { return this; }

    // Spaces: frame picks the anchor point's frame (negative: current).
    Vector3 VectorAnimationSpaceToWorld(const Vector3& v, int32_t frame) const;
    Vector3 VectorWorldSpaceToAnimation(const Vector3& v, int32_t frame) const;

    // Game code sets these directly.
    bool m_loop = false;         // the sequence wraps instead of ending
    bool m_texelInset = true;    // texture coordinates pulled in a further quarter texel per edge

private:
    struct LayerRecord {
        uint32_t m_name;
        Real     m_depth;
        Real     m_alpha;
        bool     m_enabled;
    };

    // Playback
    // Play and PlayAnimSequence; name, when not null, is the sequence's for the report of a miss.
    void Start(uint32_t sequenceHash, const char* name, int32_t frame);
    void EnterSequence(uint32_t sequenceHash, const char* name);
    void StepFrame();
    void UpdateFade(uint32_t ms);
    void RefillCallbacks();
    uint16_t ResolveSequence(uint32_t sequenceKey) const;
    const RectSeries* FindRectSeries(uint32_t rectHash, uint32_t sequenceKey) const;
    int32_t ResolveFrame(int32_t frame) const { return frame < 0 ? int32_t(m_currentFrame) : frame; }
    // The series' entry at the frame (negative: the current one); the empty entry without a series.
    AnimFile::PointEntry PointAt(const PointSeries* series, int32_t frame) const
    {
        return series != nullptr ? series->GetPoint(ResolveFrame(frame)) : AnimFile::NIL_POINT_ENTRY;
    }
    AnimFile::RectEntry RectAt(const RectSeries* series, int32_t frame) const
    {
        return series != nullptr ? series->GetRect(ResolveFrame(frame)) : AnimFile::NIL_RECT_ENTRY;
    }

    // Placement
    // Drawing puts the current frame's anchor on the position, so every change of placement,
    // frame or sequence recomputes this at once: queries then agree with what is drawn.
    void UpdateWorldPosition();
    // The anchor point in animation space at the frame; 0 without an enabled anchor.
    AnimFile::PointEntry GetAnchorPoint(int32_t frame) const;
    Vector3 GetFlippedAnchor(int32_t frame) const;
    // VectorAnimationSpaceToWorld with the flipped anchor worked out once by the caller.
    Vector3 AnimationSpaceToWorld(const Vector3& v, const Vector3& flippedAnchor) const;

    // Layers
    LayerRecord* FindLayer(uint32_t layerHash);
    const LayerRecord* FindLayer(uint32_t layerHash) const;

    // Drawing
    bool SetUpFrame();
    void ApplyPlacement(bool billboard) const;
    void InnerDraw();
    void InnerDrawBuffered(RenderBuffer2D& buffer);

    TileAnimData*                  m_pData;  // not owned
    std::unique_ptr<uint32_t[]>    m_pCallbackNames;
    std::unique_ptr<uint32_t[]>    m_pCallbackValues;
    uint16_t                       m_callbackCapacity = 0;
    uint16_t                       m_currentFrame = 0;
    Real                           m_elapsed;  // ms in the current frame
    Real                           m_currentSpeed;
    Real                           m_setSpeed;
    Real                           m_framesPerSecond;
    Real                           m_frameDuration;  // ms
    bool                           m_ended = false;
    bool                           m_relativeLayering = true;
    bool                           m_playbackForward = true;
    std::unique_ptr<LayerRecord[]> m_pLayers;
    uint16_t                       m_layerCount = 0;
    Vector3                        m_rotation;  // degrees about x, y and z
    Real                           m_hScale = kRealOne;
    Real                           m_vScale = kRealOne;
    int8_t                         m_hFlip = 1;
    int8_t                         m_vFlip = 1;
    std::unique_ptr<TileAnimFrame> m_pFrameHolder;  // null for empty data or an unknown storage
    const RectSeries*              m_pBoundingRectSeries = nullptr;
    uint16_t                       m_currentSequence = 0;
    Real                           m_alpha = kRealOne;
    Vector3                        m_color{kRealOne, kRealOne, kRealOne};
    Vector3                        m_fadeStart;
    Vector3                        m_fadeTarget;
    uint32_t                       m_fadeElapsed = 0;
    uint32_t                       m_fadeDuration = 0;  // 0: no fade running
    Vector3                        m_worldPosition;     // the position corrected for the anchor
    bool                           m_anchorEnabled = false;
    uint32_t                       m_lastSequenceHash = 0;
    uint32_t                       m_anchorHash = 0;
    const PointSeries*             m_pAnchorSeries = nullptr;
};

}  // namespace dv
