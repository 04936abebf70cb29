/*
 * Holds an object's placement as a pair of mutually inverse matrices plus the position and axes
 * they encode. Absolute setters write the attributes and rebuild both matrices through
 * UpdateTransformations. Relative moves and turns go through Compose, which multiplies a change
 * into local-to-world and its inverse into world-to-local, then re-reads the attributes through
 * UpdateAttributes. A rotation's inverse is taken as its transpose, so the pair stays inverse only
 * while the axes stay orthonormal.
 */
#include "engine/model/Transformable.h"

#include <GLES/gl.h>

namespace dv {

namespace {

Matrix4 Translation(const Vector3& v)
{
    Matrix4 t;
    return t.CreateTranslation(v);
}

Matrix4 RotationOf(const Quaternion& q)
{
    Matrix4 r;
    q.ToMatrix(r);
    return r;
}

}  // namespace

Transformable::Transformable()
    : m_xAxis(kRealOne, Real(), Real()), m_yAxis(Real(), kRealOne, Real()), m_zAxis(Real(), Real(), kRealOne)
{
    m_worldToLocal.SetIdentity();
    m_localToWorld.SetIdentity();
}

void Transformable::SetPosition(const Vector3& position)
{
    m_position = position;
    UpdateTransformations();
}

void Transformable::SetRotation(const Quaternion& q)
{
    const Matrix4 r = RotationOf(q);
    // The rows of q's matrix become the axes, the same rows UpdateTransformations writes back into
    // world-to-local.
    m_xAxis = r.GetRow(0);
    m_yAxis = r.GetRow(1);
    m_zAxis = r.GetRow(2);
    UpdateTransformations();
}

void Transformable::ClearRotation()
{
    m_xAxis = Vector3(kRealOne, Real(), Real());
    m_yAxis = Vector3(Real(), kRealOne, Real());
    m_zAxis = Vector3(Real(), Real(), kRealOne);
    UpdateTransformations();
}

void Transformable::MoveLocal(const Vector3& v) { Compose(Translation(v), Translation(-v), true); }

void Transformable::MoveWorld(const Vector3& v) { Compose(Translation(v), Translation(-v), false); }

void Transformable::RotateLocal(const Quaternion& q)
{
    const Matrix4 r = RotationOf(q);
    Matrix4 rt;
    r.Transpose(rt);
    Compose(r, rt, true);
}

void Transformable::RotateWorld(const Quaternion& q)
{
    const Matrix4 r = RotationOf(q);
    Matrix4 rt;
    r.Transpose(rt);
    Compose(r, rt, false);
}

void Transformable::Compose(const Matrix4& change, const Matrix4& inverse, bool local)
{
    if (local) {
        // Local: the change acts in the object's own frame, so it goes on the right of
        // local-to-world and its inverse on the left of world-to-local; the world case mirrors
        // this, so the product of the two stays the identity.
        m_localToWorld = m_localToWorld * change;
        m_worldToLocal = inverse * m_worldToLocal;
    } else {
        m_localToWorld = change * m_localToWorld;
        m_worldToLocal = m_worldToLocal * inverse;
    }
    UpdateAttributes();
}

void Transformable::UpdateTransformations()
{
    // The bottom row of world-to-local keeps its (0, 0, 0, 1.0).
    m_worldToLocal.SetRow(0, m_xAxis, Real());
    m_worldToLocal.SetRow(1, m_yAxis, Real());
    m_worldToLocal.SetRow(2, m_zAxis, Real());
    m_worldToLocal.SetTranslationPortion(Vector3());
    // Transposing the pure rotation gives the rotation part of local-to-world before either
    // translation is added.
    m_worldToLocal.Transpose(m_localToWorld);
    // T(-position) on the right moves a world point to the origin before rotating it; T(position)
    // on the left of the inverse puts it back last.
    m_worldToLocal = m_worldToLocal * Translation(-m_position);
    m_localToWorld = Translation(m_position) * m_localToWorld;
}

void Transformable::UpdateAttributes()
{
    m_xAxis = m_worldToLocal.GetRow(0);
    m_yAxis = m_worldToLocal.GetRow(1);
    m_zAxis = m_worldToLocal.GetRow(2);
    m_position = m_localToWorld.GetTranslationPortion();
}

void Transformable::ApplyTransformation() const { glMultMatrixx(m_localToWorld.GetRaw()); }

void Transformable::Draw() const
{
    const Real two(2);
    const Vector3 points[7] = {m_position,
                               m_position, m_position + m_xAxis * two,
                               m_position, m_position + m_yAxis * two,
                               m_position, m_position + m_zAxis * two};
    const Real one = kRealOne, zero;
    glEnableClientState(GL_VERTEX_ARRAY);
    // Element 0 is the lone point and each following pair is one axis line, drawn from elements 1,
    // 3 and 5 two at a time.
    glVertexPointer(3, GL_FIXED, 0, points);
    glPointSizex(Real(4).raw);
    glColor4x(one.raw, one.raw, one.raw, one.raw);
    glDrawArrays(GL_POINTS, 0, 1);
    glColor4x(one.raw, zero.raw, zero.raw, one.raw);
    glDrawArrays(GL_LINES, 1, 2);
    glColor4x(zero.raw, one.raw, zero.raw, one.raw);
    glDrawArrays(GL_LINES, 3, 2);
    glColor4x(zero.raw, zero.raw, one.raw, one.raw);
    glDrawArrays(GL_LINES, 5, 2);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace dv
