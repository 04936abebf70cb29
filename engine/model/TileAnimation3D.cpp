/*
 * Keeps a 2D tile animation turned toward a 3D camera and picks the pre-drawn sequence for the
 * viewing angle. Each Update recomputes table angles for yaw and pitch from the
 * camera-to-animation direction against the copied transform's negated z axis. When either
 * changes, SetSequence rebuilds the sequence hash from the base name plus an angle suffix and
 * resumes at the current frame. Initialize alone sets the animation, and the methods that use it
 * skip their work while it is null.
 */
#include "engine/model/TileAnimation3D.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/model/Camera3D.h"
#include "engine/model/Utility3D.h"

#include <cstdio>
#include <cstdlib>

namespace dv {

const AngleTableEntry SimpleAngleTableEntry[1] = {{Real(-2), Real()}};

namespace {

// Any index other than 0 or 1 reads z.
Real Component(const Vector3& v, int32_t index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }

}  // namespace

TileAnimation3D::TileAnimation3D()
    : m_boundingVolume{Vector3(Real(9999), Real(9999), Real(9999)), Vector3(Real(-9999), Real(-9999), Real(-9999))}
{
}

void TileAnimation3D::Initialize(TileAnimation* animation)
{
    m_pTileAnimation = animation;
    animation->SetAnchor(HashString("Origin"));
    animation->SetAnchorEnabled(true);
    animation->SetVFlip(true);
}

void TileAnimation3D::SetSequence(const std::string& name)
{
    m_baseName = name;
    const uint32_t hash = HashString(name.c_str());
    CalculateYawAndPitch();
    char suffix[32];
    // A negative angle is written as "_" and its magnitude: yaw -45 with pitch 10 gives "_45x10",
    // appended to the base name's hash.
    std::snprintf(suffix, sizeof(suffix), "%s%dx%s%d", m_yawAngle < 0 ? "_" : "", std::abs(m_yawAngle),
                  m_pitchAngle < 0 ? "_" : "", std::abs(m_pitchAngle));
    m_sequenceHash = HashAppend(hash, suffix);
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->Play(m_sequenceHash, m_pTileAnimation->GetCurrentFrame());
}

void TileAnimation3D::Play()
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->Play(m_sequenceHash, 0);
}

void TileAnimation3D::Update(uint32_t ms)
{
    if (CalculateYawAndPitch())
        SetSequence(m_baseName);
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->Update(ms);
}

void TileAnimation3D::Draw()
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->DrawBillboarded();
}

void TileAnimation3D::SetPosition(const Vector3& position)
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->SetPosition(position);
}

void TileAnimation3D::SetTransformable(const Transformable& other)
{
    m_transformable.m_worldToLocal = other.m_worldToLocal;
    m_transformable.m_localToWorld = other.m_localToWorld;
    m_transformable.m_position = other.m_position;
    m_transformable.m_xAxis = other.m_xAxis;
    m_transformable.m_yAxis = other.m_yAxis;
    m_transformable.m_zAxis = other.m_zAxis;
}

bool TileAnimation3D::GetVisible() const { return m_pTileAnimation != nullptr && m_pTileAnimation->GetVisible(); }

void TileAnimation3D::SetVisible(bool visible)
{
    if (m_pTileAnimation != nullptr)
        m_pTileAnimation->SetVisible(visible);
}

bool TileAnimation3D::CalculateYawAndPitch()
{
    if (m_pViewCamera == nullptr || m_pTileAnimation == nullptr)
        return false;
    Vector3 d = m_pTileAnimation->GetPosition() - m_pViewCamera->m_transformable.m_position;
    // A camera exactly at the animation gives a zero direction; +z replaces it so that normalize
    // has a length to divide by.
    if (d.x == Real() && d.y == Real() && d.z == Real())
        d = Vector3(Real(), Real(), kRealOne);
    d = d.normalize();

    const Real yaw = GetVectorYaw(-d);
    m_pTileAnimation->SetYRotation(yaw);
    if (m_upright) {
        m_pTileAnimation->SetZRotation(Real());
        m_pTileAnimation->SetXRotation(Real());
    } else {
        m_pTileAnimation->SetXRotation(GetVectorPitch(d));
    }

    // Both table angles are measured against this vector, so m_zAxis is the one part of
    // SetTransformable's copy read here.
    const Vector3 reference = -m_transformable.m_zAxis;
    int32_t yawAngle = 0;
    // Zeroing y in both vectors leaves only the horizontal turn for the yaw table.
    if (m_pYawTable != nullptr)
        yawAngle = DetermineSequenceAngle(NormalizeProject(d, 1), NormalizeProject(reference, 1), 1, m_pYawTable,
                                          m_yawTableCount);

    int32_t pitchAngle = 0;
    if (m_pPitchTable != nullptr && m_pitchTableCount != 0) {
        // The table angle nearest the floored pitch difference wins; ties keep the earlier entry,
        // and an entry 999 or more away is never chosen.
        const Real p = Floor(GetVectorPitch(-d) - GetVectorPitch(reference));
        Real best = Real(999);
        for (uint32_t i = 0; i < m_pitchTableCount; ++i) {
            const Real distance = Abs(p - m_pPitchTable[i].m_angle);
            if (distance < best) {
                best = distance;
                pitchAngle = m_pPitchTable[i].m_angle.ToInt();
            }
        }
    }

    // True only when either angle changed, which is what makes Update rebuild the sequence.
    if (yawAngle == m_yawAngle && pitchAngle == m_pitchAngle)
        return false;
    m_yawAngle = yawAngle;
    m_pitchAngle = pitchAngle;
    return true;
}

// (3, 5, 4) with index 1 becomes (3, 0, 4) / 5 = (0.6, 0, 0.8); a vector that is zero after the
// cut stays zero, and an index outside 0 to 2 only normalises.
Vector3 NormalizeProject(const Vector3& v, int32_t index)
{
    Vector3 out = v;
    if (index == 0)
        out.x = Real();
    else if (index == 1)
        out.y = Real();
    else if (index == 2)
        out.z = Real();
    const Real magnitude = out.magnitude();
    if (magnitude > Real())
        out = Vector3(out.x / magnitude, out.y / magnitude, out.z / magnitude);
    return out;
}

int32_t DetermineSequenceAngle(const Vector3& v, const Vector3& r, int32_t index, const AngleTableEntry* table,
                               uint32_t count)
{
    const Real c = v.dot(r);
    int32_t angle = 0;
    // The first entry whose threshold the dot product c reaches wins, so the table's order
    // decides; with none reached the angle is 0.
    for (uint32_t i = 0; i < count; ++i)
        if (c >= table[i].m_threshold) {
            angle = table[i].m_angle.ToInt();
            break;
        }
    // A positive chosen component of v x r negates the angle, telling the two sides of r apart; a
    // negative index keeps the table's sign.
    if (index >= 0 && Component(v.cross(r), index) > Real())
        angle = -angle;
    return angle;
}

}  // namespace dv
