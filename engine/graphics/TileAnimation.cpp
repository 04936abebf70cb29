/*
 * Plays one TileAnimData as a sprite. Update turns millisecond deltas into frame steps and drives
 * the colour fade. The sprite keeps the sequence, frame, flips, scale, rotation, anchor, per-layer
 * settings and callback values, and maps the data's points and rectangles between animation space
 * and world space. The world position is the placement minus the flipped anchor point.
 * UpdateWorldPosition recomputes it after each change of position, flip, anchor, sequence, frame
 * or step. Play and Hold go through Start; a playback speed of zero marks a hold, which freezes
 * both timing and callbacks.
 */
#include "engine/graphics/TileAnimation.h"

#include "engine/core/GameHost.h"
#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"

#include <algorithm>

namespace dv {

// The rate every new sprite starts with.
Real TileAnimation::DefaultFPS = Real(12);

namespace {

// The largest 16.16 value: a frame duration that never ends, and the depth or alpha reported for
// an unknown layer.
constexpr Real kNever = Real::FromRaw(INT32_MAX);
// Fades time themselves in 16.16 milliseconds.
constexpr uint32_t kMaxFadeMs = 32767;

// GetRect answers this all-zero rectangle when the series or its entry is missing.
bool IsZero(const Rectangle& r)
{
    return r.x0 == Real() && r.y0 == Real() && r.x1 == Real() && r.y1 == Real();
}

// Rotations of (a, b) as the sprite applies them: a' = a cos - b sin, b' = b cos + a sin.
void Rotate(Real& a, Real& b, Real degrees)
{
    const Real c = cos(degrees);
    const Real s = sin(degrees);
    // a is overwritten first, so b needs its old value.
    const Real oldA = a;
    a = a * c - b * s;
    b = b * c + oldA * s;
}

}  // namespace

// With null data there is no frame holder, no layer records and no callback buffers; the other
// queries then answer null, 0 or the current state.
TileAnimation::TileAnimation(TileAnimData* data)
    : m_pData(data), m_pFrameHolder(data != nullptr ? data->GetNewFrameHolder() : nullptr)
{
    // Set before the null check, so Update always has a frame duration to compare against.
    SetFramesPerSecond(DefaultFPS);
    SetPlaybackSpeed(kRealOne);
    if (data == nullptr)
        return;

    m_callbackCapacity = data->GetMaxCallbackCount();
    if (m_callbackCapacity != 0) {
        // Zero-filled and sized for the largest callback count of any sequence, so a change of
        // sequence never needs a new allocation.
        m_pCallbackNames.reset(new uint32_t[m_callbackCapacity]());
        m_pCallbackValues.reset(new uint32_t[m_callbackCapacity]());
    }
    m_layerCount = data->GetNumLayers();
    // Each layer starts enabled with alpha 1 and the data's depth; the index is below
    // GetNumLayers, so every entry exists.
    m_pLayers.reset(new LayerRecord[m_layerCount]);
    for (uint16_t i = 0; i < m_layerCount; ++i) {
        const AnimFile::LayerEntry* entry = data->GetLayerEntry(i);
        m_pLayers[i] = LayerRecord{entry->m_name, entry->m_depth, kRealOne, true};
    }
}

TileAnimation::~TileAnimation() = default;

// Animation

void TileAnimation::Update(uint32_t rawMs)
{
    // Callers may hand on a raw delta: one of 32768 ms or more would wrap negative as 16.16.
    const uint32_t ms = std::min(rawMs, GameHost::kMaxFrameDeltaMs);
    // A frame that never ends is not timed, so the elapsed time cannot wrap.
    if (m_frameDuration != kNever) {
        // At speed 2 and 12 fps, a 50 ms update adds 100 ms against a frame of about 83.33 ms.
        m_elapsed += Real(ms) * m_currentSpeed;
        // There is only one step per update however far elapsed has run. The modulo keeps the part
        // past a whole number of durations: with 83.33 ms frames, an elapsed 200 steps once and
        // keeps about 33.33.
        if (m_elapsed >= m_frameDuration) {
            StepFrame();
            m_elapsed = Real::FromRaw(m_elapsed.raw % m_frameDuration.raw);
            // The anchor point can differ from frame to frame, so the world position follows each
            // step.
            UpdateWorldPosition();
        }
    }
    // Fades advance even on a held or untimed sprite.
    UpdateFade(ms);
}

void TileAnimation::UnloadOffscreenResources()
{
    if (m_pFrameHolder != nullptr)
        m_pFrameHolder->UnloadOffscreenResources();
}

bool TileAnimation::IsOnScreen(const Rectangle& visible) const
{
    // Without a bounding rectangle the sprite stands at the origin.
    return Overlaps(GetRect(AnimFile::kBoundingRect, -1, AnimFile::kCurrentSequence), visible);
}

bool TileAnimation::HitTest(const Vector2& point) const { return IsPointInFrameTiles(&point); }

bool TileAnimation::HitTestBounds(const Vector2& point) const
{
    return HitTestBounds(point, AnimFile::kBoundingRect);
}

bool TileAnimation::HitTestBounds(const Vector2& point, uint32_t rectHash) const
{
    // A sprite without the rectangle has nothing to hit, not a point at the origin.
    const RectSeries* series = FindRectSeries(rectHash, AnimFile::kCurrentSequence);
    return series != nullptr && series->HasRect(m_currentFrame) && Contains(GetRect(series, -1), point);
}

// Placement

void TileAnimation::SetPosition(const Vector3& position)
{
    m_position = position;
    UpdateWorldPosition();
}

// Goes through SetPosition so that the world position follows.
void TileAnimation::SetDepth(Real depth) { SetPosition(Vector3(m_position.x, m_position.y, depth)); }

void TileAnimation::SetHFlip(bool flip)
{
    // Stored as -1 or 1 so that UpdateWorldPosition can multiply by it.
    m_hFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

void TileAnimation::SetVFlip(bool flip)
{
    m_vFlip = flip ? -1 : 1;
    UpdateWorldPosition();
}

// No world-position update is needed: only position, anchor and flips feed it.
void TileAnimation::SetScale(Real scale)
{
    m_hScale = scale;
    m_vScale = scale;
}

void TileAnimation::SetAnchor(uint32_t pointHash)
{
    // Looked up in the current sequence only. An unknown point disables the anchor and passes 0 to
    // SetAnchorHash.
    m_pAnchorSeries = m_pData != nullptr ? m_pData->GetPointSeries(m_currentSequence, pointHash) : nullptr;
    m_anchorEnabled = m_pAnchorSeries != nullptr;
    SetAnchorHash(m_anchorEnabled ? pointHash : 0);
    UpdateWorldPosition();
}

void TileAnimation::SetAnchorEnabled(bool enabled)
{
    // Enabling has no effect until an anchor hash is set.
    m_anchorEnabled = enabled && m_anchorHash != 0;
    UpdateWorldPosition();
}

void TileAnimation::UpdateWorldPosition()
{
    // With position x 100, anchor x 8 and a horizontal flip, the world x is 100 - 8 * -1 = 108.
    const AnimFile::PointEntry a = GetAnchorPoint(-1);
    m_worldPosition.x = m_position.x - Real(a.x) * Real(int(m_hFlip));
    m_worldPosition.y = m_position.y - Real(a.y) * Real(int(m_vFlip));
    m_worldPosition.z = m_position.z;
}

AnimFile::PointEntry TileAnimation::GetAnchorPoint(int32_t frame) const
{
    const AnimFile::PointEntry p = PointAt(m_anchorEnabled ? m_pAnchorSeries : nullptr, frame);
    // A missing or disabled anchor acts as the origin.
    return p != AnimFile::NIL_POINT_ENTRY ? p : AnimFile::PointEntry{0, 0};
}

Vector3 TileAnimation::GetFlippedAnchor(int32_t frame) const
{
    const AnimFile::PointEntry a = GetAnchorPoint(frame);
    // Negates the anchor in the same way as the world position does, with z 0.
    return Vector3(m_hFlip < 0 ? -Real(a.x) : Real(a.x), m_vFlip < 0 ? -Real(a.y) : Real(a.y), Real());
}

// Playback

void TileAnimation::SetFramesPerSecond(Real fps)
{
    m_framesPerSecond = fps;
    // Zero or negative rates stop timing rather than dividing by them.
    if (fps <= Real()) {
        m_frameDuration = kNever;
        return;
    }
    // Below about 0.03 fps a frame lasts longer than 16.16 can say: it then never ends.
    const int64_t duration = (int64_t(1000) << 32) / fps.raw;
    m_frameDuration = duration >= INT32_MAX ? kNever : Real::FromRaw(int32_t(duration));
}

void TileAnimation::SetPlaybackSpeed(Real speed)
{
    // The set speed is kept apart so that Start can undo Hold's zero.
    m_currentSpeed = speed;
    m_setSpeed = speed;
}

void TileAnimation::Play(uint32_t sequenceHash, int32_t frame)
{
    Start(sequenceHash, nullptr, frame);
}

void TileAnimation::Play(const char* sequenceName, int32_t frame)
{
    // A null name is hashed as an empty string and passed on as null.
    Start(HashString(sequenceName != nullptr ? sequenceName : ""), sequenceName, frame);
}

void TileAnimation::Start(uint32_t sequenceHash, const char* name, int32_t frame)
{
    m_lastSequenceHash = sequenceHash;
    // PlayAnimSequence reports an unknown hash; looked up quietly here so that it is reported once.
    const bool known = m_pData != nullptr && m_pData->HasSequence(sequenceHash);
    // An unknown hash takes index 0 only for the frame count; EnterSequence makes the reporting
    // lookup.
    const uint16_t sequence = known ? m_pData->GetSequenceIndexByName(sequenceHash) : 0;
    const int64_t count = m_pData != nullptr ? m_pData->GetSequenceFrameCount(sequence) : 0;

    // A sequence without frames starts at 0 and plays as ended.
    int64_t start = 0;
    if (count != 0)
        start = frame >= 0 ? frame % count : (count - (-int64_t(frame)) % count) % count;
    // A negative start frame also plays the sequence backward.
    m_playbackForward = frame >= 0;

    // Undoes a hold. PlayAnimSequence takes the anchor series of the new sequence.
    m_currentSpeed = m_setSpeed;
    if (name != nullptr)
        EnterSequence(sequenceHash, name);
    else
        PlayAnimSequence(sequenceHash);
    // Comes after entering, because EnterSequence resets the frame to 0; start is below count, so
    // it fits uint16_t.
    SetCurrentFrame(uint16_t(start));
}

void TileAnimation::Play(uint32_t sequenceHash, int32_t frame, bool hflip, bool vflip)
{
    Play(sequenceHash, frame);
    SetHFlip(hflip);
    SetVFlip(vflip);
}

void TileAnimation::Hold(uint32_t sequenceHash, int32_t frame, bool hflip, bool vflip)
{
    Play(sequenceHash, frame, hflip, vflip);
    // Set after Play, so the held frame's callbacks were already filled; at zero speed Update adds
    // no time.
    m_currentSpeed = Real();
}

// Replays the last sequence from the frame it is on, then freezes.
void TileAnimation::Hold(bool hflip, bool vflip) { Hold(m_lastSequenceHash, GetCurrentFrame(), hflip, vflip); }

// Holds frame 0 of the sequence with the current flips.
void TileAnimation::Hold(uint32_t sequenceHash) { Hold(sequenceHash, 0, GetHFlip(), GetVFlip()); }

void TileAnimation::PlayAnimSequence(uint32_t sequenceHash)
{
    EnterSequence(sequenceHash, nullptr);
}

void TileAnimation::EnterSequence(uint32_t sequenceHash, const char* name)
{
    m_currentFrame = 0;
    // An unknown hash is reported by GetSequenceIndexByName and falls back to sequence 0.
    m_currentSequence =
        m_pData != nullptr ? m_pData->GetSequenceIndexByName(sequenceHash, name) : 0;
    // Cached for GetCellBoundingRect.
    m_pBoundingRectSeries =
        m_pData != nullptr ? m_pData->GetRectSeries(m_currentSequence, AnimFile::kBoundingRect) : nullptr;
    // The anchor hash survives a change of sequence; its series is looked up again in the new one.
    m_pAnchorSeries = m_pData != nullptr && m_anchorHash != 0
                          ? m_pData->GetPointSeries(m_currentSequence, m_anchorHash)
                          : nullptr;
    // A sequence without frames is ended from the start.
    m_ended = GetTotalFrames() == 0;
    m_elapsed = Real();
    RefillCallbacks();
    UpdateWorldPosition();
}

uint16_t TileAnimation::GetTotalFrames() const
{
    return m_pData != nullptr ? m_pData->GetSequenceFrameCount(m_currentSequence) : 0;
}

void TileAnimation::SetCurrentFrame(uint16_t frame)
{
    // The frame is not checked against the count. StepFrame brings a frame past the end back on
    // its first step: forward by looping or ending, backward by clamping.
    m_ended = GetTotalFrames() == 0;
    m_currentFrame = frame;
    RefillCallbacks();
    UpdateWorldPosition();
}

void TileAnimation::StepFrame()
{
    const uint16_t count = GetTotalFrames();
    if (count == 0) {
        m_ended = true;
        return;
    }
    // count is at least 1 here, so last cannot wrap.
    const uint16_t last = uint16_t(count - 1);
    const uint16_t before = m_currentFrame;
    if (m_playbackForward) {
        if (m_currentFrame < last)
            ++m_currentFrame;
        else if (m_loop)
            m_currentFrame = 0;
        else
            m_ended = true;
    } else {
        // A frame set past the end comes back into the sequence on its first step.
        if (m_currentFrame > 0)
            m_currentFrame = std::min<uint16_t>(uint16_t(m_currentFrame - 1), last);
        else if (m_loop)
            m_currentFrame = last;
        else
            m_ended = true;
    }
    // At the end of a non-looping sequence the frame stays put, and the callbacks are not
    // refilled.
    if (m_currentFrame != before)
        RefillCallbacks();
}

void TileAnimation::UpdateFade(uint32_t ms)
{
    // A duration of 0 means no fade is running, so ModulateColor with 0 ms leaves the colour
    // unchanged.
    if (m_fadeDuration == 0)
        return;
    // The update after the time runs out snaps to the target and ends the fade.
    if (m_fadeElapsed >= m_fadeDuration) {
        m_color = m_fadeTarget;
        m_fadeDuration = 0;
        return;
    }
    // Both below 32768 ms here, so t is a true 16.16 fraction below 1.0.
    const Real t = Real(m_fadeElapsed) / Real(m_fadeDuration);
    m_color = m_fadeStart * (kRealOne - t) + m_fadeTarget * t;
    m_fadeElapsed += ms;
}

uint16_t TileAnimation::ResolveSequence(uint32_t sequenceKey) const
{
    // kCurrentSequence, or missing data, keeps the current sequence; any other key is treated as a
    // sequence hash.
    if (sequenceKey == AnimFile::kCurrentSequence || m_pData == nullptr)
        return m_currentSequence;
    return m_pData->GetSequenceIndexByName(sequenceKey);
}

// Colour

void TileAnimation::ModulateColor(const Vector3& from, const Vector3& to, uint32_t ms)
{
    m_fadeStart = from;
    m_fadeTarget = to;
    // The clamp keeps both fade times inside what t's 16.16 division can hold.
    m_fadeDuration = std::min(ms, kMaxFadeMs);
    m_fadeElapsed = 0;
}

// Callbacks

void TileAnimation::RefillCallbacks()
{
    // A held sprite keeps the values of the frame it was held on.
    if (m_currentSpeed == Real() || m_callbackCapacity == 0)
        return;
    const AnimFile::SequenceEntry* entry = m_pData->GetSequenceEntry(m_currentSequence);
    // Clipped to the buffers in case an entry names more series than the capacity.
    const uint16_t count = entry != nullptr ? std::min<uint16_t>(entry->m_callbackSeriesCount, m_callbackCapacity) : 0;
    for (uint16_t i = 0; i < count; ++i) {
        m_pCallbackNames[i] = m_pData->GetCallbackName(m_currentSequence, i);
        m_pCallbackValues[i] = m_pData->GetCallbackValue(m_currentSequence, i, m_currentFrame);
    }
    // Clears the slots a previous sequence or frame filled beyond this one's count.
    for (uint16_t i = count; i < m_callbackCapacity; ++i) {
        m_pCallbackNames[i] = 0;
        m_pCallbackValues[i] = 0;
    }
}

uint32_t TileAnimation::GetCallback(uint32_t hash) const
{
    // A held sprite reports no callbacks, even though its buffers keep their values.
    if (m_currentSpeed == Real())
        return 0;
    // Hash 0 matches the emptied slots, whose value is 0 as well.
    for (uint16_t i = 0; i < m_callbackCapacity; ++i) {
        if (m_pCallbackNames[i] == hash)
            return m_pCallbackValues[i];
    }
    return 0;
}

void TileAnimation::ClearPendingCallback(uint32_t hash)
{
    for (uint16_t i = 0; i < m_callbackCapacity; ++i) {
        // Clears every slot with that name until the next RefillCallbacks.
        if (m_pCallbackNames[i] == hash) {
            m_pCallbackNames[i] = 0;
            m_pCallbackValues[i] = 0;
        }
    }
}

// Points

bool TileAnimation::HasPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const
{
    return PointAt(GetPointSeries(pointHash, sequenceKey), frame) != AnimFile::NIL_POINT_ENTRY;
}

bool TileAnimation::HasPointSeries(uint32_t pointHash, uint32_t sequenceKey) const
{
    return GetPointSeries(pointHash, sequenceKey) != nullptr;
}

const PointSeries* TileAnimation::GetPointSeries(uint32_t pointHash, uint32_t sequenceKey) const
{
    return m_pData != nullptr ? m_pData->GetPointSeries(ResolveSequence(sequenceKey), pointHash) : nullptr;
}

Vector3 TileAnimation::GetPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const
{
    return GetPoint(GetPointSeries(pointHash, sequenceKey), frame);
}

Vector3 TileAnimation::GetPoint(const PointSeries* series, int32_t frame) const
{
    const AnimFile::PointEntry p = PointAt(series, frame);
    if (p == AnimFile::NIL_POINT_ENTRY)
        return Vector3();
    // z comes from the placement, so the point lies in the sprite's plane.
    return VectorAnimationSpaceToWorld(Vector3(Real(p.x), Real(p.y), m_position.z), -1);
}

Vector3 TileAnimation::GetAnimationPoint(const PointSeries* series, int32_t frame) const
{
    const AnimFile::PointEntry p = PointAt(series, frame);
    if (p == AnimFile::NIL_POINT_ENTRY)
        return Vector3();
    // Raw animation-space coordinates: no flip, anchor, rotation or scale.
    return Vector3(Real(p.x), Real(p.y), Real());
}

// Sequences

bool TileAnimation::HasSequence(uint32_t sequenceHash) const
{
    return m_pData != nullptr && m_pData->HasSequence(sequenceHash);
}

// Rectangles

const RectSeries* TileAnimation::FindRectSeries(uint32_t rectHash, uint32_t sequenceKey) const
{
    return m_pData != nullptr ? m_pData->GetRectSeries(ResolveSequence(sequenceKey), rectHash) : nullptr;
}

bool TileAnimation::HasRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const
{
    const AnimFile::RectEntry r = RectAt(FindRectSeries(rectHash, sequenceKey), frame);
    // A rectangle whose x edges match, including the zero rectangle given for a missing one,
    // counts as absent.
    return r.x1 != r.x0;
}

bool TileAnimation::HasRectSeries(uint32_t rectHash, uint32_t sequenceKey) const
{
    return FindRectSeries(rectHash, sequenceKey) != nullptr;
}

Rectangle TileAnimation::GetRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const
{
    return GetRect(FindRectSeries(rectHash, sequenceKey), frame);
}

Rectangle TileAnimation::GetRect(const RectSeries* series, int32_t frame) const
{
    const AnimFile::RectEntry r = RectAt(series, frame);
    if (r == AnimFile::NIL_RECT_ENTRY)
        return Rectangle{};
    const Vector3 anchor = GetFlippedAnchor(frame);
    const Vector3 low(Real(r.x0), Real(r.y0), Real()), high(Real(r.x1), Real(r.y1), Real());
    // Flips can swap the edges, so min and max restore their order.
    if (m_rotation == Vector3()) {
        // Unturned, x and y map apart: two opposite corners give the other two.
        const Vector3 a = AnimationSpaceToWorld(low, anchor);
        const Vector3 b = AnimationSpaceToWorld(high, anchor);
        return Rectangle{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // Turned, any corner can become an extreme, so all four are mapped and boxed.
    const Vector3 corners[] = {low, Vector3(high.x, low.y, Real()), Vector3(low.x, high.y, Real()), high};
    Rectangle box{Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MAX), Real::FromRaw(INT32_MIN),
                  Real::FromRaw(INT32_MIN)};
    for (const Vector3& corner : corners) {
        const Vector3 w = AnimationSpaceToWorld(corner, anchor);
        box.x0 = std::min(box.x0, w.x);
        box.y0 = std::min(box.y0, w.y);
        box.x1 = std::max(box.x1, w.x);
        box.y1 = std::max(box.y1, w.y);
    }
    return box;
}

Rectangle TileAnimation::GetLocalRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const
{
    return GetLocalRect(FindRectSeries(rectHash, sequenceKey), frame);
}

Rectangle TileAnimation::GetLocalRect(const RectSeries* series, int32_t frame) const
{
    const AnimFile::RectEntry r = RectAt(series, frame);
    if (r == AnimFile::NIL_RECT_ENTRY)
        return Rectangle{};
    // Animation-space edges as stored, with nothing applied.
    return Rectangle{Real(r.x0), Real(r.y0), Real(r.x1), Real(r.y1)};
}

Rectangle TileAnimation::GetCellBoundingRect() const
{
    if (m_pBoundingRectSeries != nullptr)
        return GetRect(m_pBoundingRectSeries, -1);
    // Without a bounding series, a 1 x 1 box at the placement, not at the world position.
    return Rectangle{m_position.x, m_position.y, m_position.x + kRealOne, m_position.y + kRealOne};
}

bool TileAnimation::IsPointInFrameTiles(const Vector2* point) const
{
    // Only the frame drawn last is hit-tested: a sprite never drawn has no tiles.
    if (point == nullptr || m_pFrameHolder == nullptr || !m_pFrameHolder->HasLoadedFrame())
        return false;
    const Rectangle bounds = GetRect(AnimFile::kBoundingRect, -1, AnimFile::kCurrentSequence);
    // The zero rectangle stands for a missing bounding rectangle.
    if (IsZero(bounds) || !Contains(bounds, *point))
        return false;

    // Tile positions are whole texels, so the mapped point is converted with ToInt.
    const Vector3 p = VectorWorldSpaceToAnimation(Vector3(point->x, point->y, Real()), -1);
    const int32_t px = p.x.ToInt();
    const int32_t py = p.y.ToInt();
    const int32_t w = m_pData->GetCellWidth();
    const int32_t h = m_pData->GetCellHeight();
    // The cursor is the holder's, not the sprite's observable state.
    TileAnimFrame& holder = *m_pFrameHolder;
    for (holder.ResetLayerCursor(); holder.IsLayerValid(); holder.NextLayer()) {
        const TexFile::FrameLayer& layer = holder.GetCurrentLayer();
        const uint32_t count = layer.GetTileCount();
        for (uint32_t i = 0; i < count; ++i) {
            const TexFile::TilePosition tile = layer.GetTilePosition(i);
            // Both edges are inclusive, so each tile tests w + 1 by h + 1 positions.
            if (tile.x <= px && px <= tile.x + w && tile.y <= py && py <= tile.y + h)
                return true;
        }
    }
    return false;
}

bool TileAnimation::IntersectsTileAnim(const TileAnimation& other) const
{
    return IntersectsTileAnim(other, AnimFile::kBoundingRect);
}

bool TileAnimation::IntersectsTileAnim(const TileAnimation& other, uint32_t rectHash) const
{
    // A sprite without the rectangle touches nothing.
    const RectSeries* mine = FindRectSeries(rectHash, AnimFile::kCurrentSequence);
    const RectSeries* theirs = other.FindRectSeries(rectHash, AnimFile::kCurrentSequence);
    if (mine == nullptr || theirs == nullptr || !mine->HasRect(m_currentFrame) ||
        !theirs->HasRect(other.m_currentFrame))
        return false;
    // Both rectangles are taken on their sprites' current frames.
    return Overlaps(GetRect(mine, -1), other.GetRect(theirs, -1));
}

bool TileAnimation::GetOverlap(const TileAnimation& other, Rectangle& out) const
{
    // Cleared first, so a false answer leaves an empty rectangle.
    out = Rectangle{};
    if (!IntersectsTileAnim(other))
        return false;
    const Rectangle a = GetRect(AnimFile::kBoundingRect, -1, AnimFile::kCurrentSequence);
    const Rectangle b = other.GetRect(AnimFile::kBoundingRect, -1, AnimFile::kCurrentSequence);
    // The bounding rectangles' intersection, whatever hash IntersectsTileAnim was given.
    out = Rectangle{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return true;
}

// Layers

TileAnimation::LayerRecord* TileAnimation::FindLayer(uint32_t layerHash)
{
    // A linear search over the sprite's own records; the first match wins.
    for (uint16_t i = 0; i < m_layerCount; ++i) {
        if (m_pLayers[i].m_name == layerHash)
            return &m_pLayers[i];
    }
    return nullptr;
}

const TileAnimation::LayerRecord* TileAnimation::FindLayer(uint32_t layerHash) const
{
    // The const overload reuses the mutable search; nothing is written.
    return const_cast<TileAnimation*>(this)->FindLayer(layerHash);
}

bool TileAnimation::AnimationHasLayer(uint32_t layerHash) const
{
    // Asks the data, not the sprite's records.
    return m_pData != nullptr && m_pData->GetLayerEntry(layerHash) != nullptr;
}

void TileAnimation::SetLayerEnabled(uint32_t layerHash, bool enabled)
{
    if (LayerRecord* layer = FindLayer(layerHash))
        layer->m_enabled = enabled;
}

bool TileAnimation::GetLayerEnabled(uint32_t layerHash) const
{
    const LayerRecord* layer = FindLayer(layerHash);
    return layer != nullptr && layer->m_enabled;
}

void TileAnimation::SetLayerDepth(uint32_t layerHash, Real depth)
{
    if (LayerRecord* layer = FindLayer(layerHash))
        layer->m_depth = depth;
}

Real TileAnimation::GetLayerDepth(uint32_t layerHash) const
{
    const LayerRecord* layer = FindLayer(layerHash);
    // kNever tells an unknown layer apart from any real depth.
    return layer != nullptr ? layer->m_depth : kNever;
}

void TileAnimation::SetLayerAlpha(uint32_t layerHash, Real alpha)
{
    if (LayerRecord* layer = FindLayer(layerHash))
        layer->m_alpha = alpha;
}

Real TileAnimation::GetLayerAlpha(uint32_t layerHash) const
{
    const LayerRecord* layer = FindLayer(layerHash);
    return layer != nullptr ? layer->m_alpha : kNever;
}

// Spaces

Vector3 TileAnimation::VectorAnimationSpaceToWorld(const Vector3& v, int32_t frame) const
{
    return AnimationSpaceToWorld(v, GetFlippedAnchor(frame));
}

// Flips, then rotates about the anchor (y, x, then z negated), scales, and moves by the world
// position. VectorWorldSpaceToAnimation undoes these steps in reverse order.
Vector3 TileAnimation::AnimationSpaceToWorld(const Vector3& v, const Vector3& a) const
{
    Vector3 r(m_hFlip < 0 ? -v.x : v.x, m_vFlip < 0 ? -v.y : v.y, v.z);
    r -= a;
    if (m_rotation.y != Real())
        Rotate(r.z, r.x, m_rotation.y);  // x = x cos + z sin, z = z cos - x sin
    if (m_rotation.x != Real())
        Rotate(r.y, r.z, m_rotation.x);
    if (m_rotation.z != Real())
        Rotate(r.x, r.y, -m_rotation.z);
    if (m_hScale != kRealOne)
        r.x *= m_hScale;
    if (m_vScale != kRealOne)
        r.y *= m_vScale;
    return r + a + m_worldPosition;
}

Vector3 TileAnimation::VectorWorldSpaceToAnimation(const Vector3& v, int32_t frame) const
{
    const Vector3 a = GetFlippedAnchor(frame);
    Vector3 r = v - m_worldPosition - a;
    // A zero scale collapses the axis; it maps to 0 rather than dividing.
    if (m_hScale == Real())
        r.x = Real();
    else if (m_hScale != kRealOne)
        r.x /= m_hScale;
    if (m_vScale == Real())
        r.y = Real();
    else if (m_vScale != kRealOne)
        r.y /= m_vScale;
    if (m_rotation.z != Real())
        Rotate(r.x, r.y, m_rotation.z);
    if (m_rotation.x != Real())
        Rotate(r.y, r.z, -m_rotation.x);
    if (m_rotation.y != Real())
        Rotate(r.z, r.x, -m_rotation.y);
    r += a;
    if (m_hFlip < 0)
        r.x = -r.x;
    if (m_vFlip < 0)
        r.y = -r.y;
    return r;
}

}  // namespace dv
