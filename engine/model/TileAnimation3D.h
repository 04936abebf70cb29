#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/model/Animation3D.h"
#include "engine/model/Transformable.h"

#include <cstdint>
#include <string>

namespace dv {

class Camera3D;
class TileAnimation;

// One row of a view-angle table: the first row whose threshold (a cosine) the viewing direction
// reaches gives the angle (degrees; its integer part is used). Rows fall by threshold.
struct AngleTableEntry {
    Real m_threshold;
    Real m_angle;
};

// The one-row table that maps every direction to angle 0.
extern const AngleTableEntry SimpleAngleTableEntry[1];

// A 2D sprite standing in 3D space as a billboard: it turns towards its view camera and plays the
// sequence of its base name suffixed with the angles the camera sees it from, "walk_45x30" for
// yaw -45 and pitch 30. The sprite is not owned; the owner sets the camera, tables and flag.
class TileAnimation3D : public Animation3D {
public:
    TileAnimation3D();
    virtual ~TileAnimation3D() = default;

    // Set-up: anchors the sprite at its "Origin" point, flipped for y up.
    void Initialize(TileAnimation* animation);
    TileAnimation* GetTileAnimation() const { return m_pTileAnimation; }

    // Playback
    // Plays base name plus the suffix of the current view, from the sprite's current frame.
    void SetSequence(const std::string& name);
    void Play();
    uint32_t GetSequenceHash() const { return m_sequenceHash; }
    int32_t GetYawAngle() const { return m_yawAngle; }
    int32_t GetPitchAngle() const { return m_pitchAngle; }

    // Per frame: turns to the camera, changing sequence when the view angles change, and steps
    // the sprite.
    virtual void Update(uint32_t ms);
    virtual void Draw();
    // Moves the sprite; the transformable, the reference of the angles, stays.
    void SetPosition(const Vector3& position);

    // Animation3D
    Transformable* GetTransformable() override { return &m_transformable; }
    const Transformable* GetTransformable() const override { return &m_transformable; }
    virtual void SetTransformable(const Transformable& other);
    bool GetVisible() const override;
    void SetVisible(bool visible) override;
    bool GetCulled() const override { return m_culled; }
    void SetCulled(bool culled) override { m_culled = culled; }
    const Volume& GetBoundingVolume() const override { return m_boundingVolume; }
    Real GetBoundingRadius() const override { return m_boundingRadius; }

    // Turns the sprite to the camera and recomputes both view angles; true when either changed.
    bool CalculateYawAndPitch();

    // Public fields the owner sets
    Camera3D*              m_pViewCamera = nullptr;
    const AngleTableEntry* m_pYawTable = nullptr;
    uint32_t               m_yawTableCount = 0;
    const AngleTableEntry* m_pPitchTable = nullptr;
    uint32_t               m_pitchTableCount = 0;
    bool                   m_upright = false;  // turns about the vertical axis only

private:
    Transformable  m_transformable;  // its negative z axis is the reference direction
    TileAnimation* m_pTileAnimation = nullptr;
    Volume         m_boundingVolume;  // empty: minimum above maximum
    Real           m_boundingRadius;
    std::string    m_baseName;
    uint32_t       m_sequenceHash = 0;
    int32_t        m_yawAngle = 0;
    int32_t        m_pitchAngle = 0;
    bool           m_culled = false;
};

// v with component index (0 x, 1 y, 2 z) cleared, then scaled to unit length when not zero.
Vector3 NormalizeProject(const Vector3& v, int32_t index);
// The whole-degree angle of the first table row whose threshold v . r reaches (0 when none);
// with index 0 or more, negated when that component of v x r is positive (the viewer's side).
int32_t DetermineSequenceAngle(const Vector3& v, const Vector3& r, int32_t index, const AngleTableEntry* table,
                               uint32_t count);

}  // namespace dv
