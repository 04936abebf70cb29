#pragma once

#include "engine/core/Vector3.h"
#include "engine/model/Matrix4.h"
#include "engine/model/Quaternion.h"

namespace dv {

// The position and orientation of a 3D object, kept as a pair of mutually inverse matrices:
// world-to-local = R x T(-position) with the axes as the rows of R, local-to-world =
// T(position) x R-transposed. Every mutator leaves both matrices and the attributes in step;
// nothing re-orthonormalises the axes and there is no scale.
class Transformable {
public:
    Transformable();
    virtual ~Transformable() = default;

    // Placing
    void SetPosition(const Vector3& position);
    // The axes become the images of the unit axes under q.
    void SetRotation(const Quaternion& q);
    void ClearRotation();

    // Relative moves and turns, by matrix products. RotateLocal and RotateWorld turn the object
    // the opposite way to SetRotation with the same q: from the identity, RotateLocal(q) gives
    // the orientation of SetRotation(q.Conjugate()). Cameras and directors rely on both.
    void MoveLocal(const Vector3& v);
    void MoveWorld(const Vector3& v);
    void RotateLocal(const Quaternion& q);
    void RotateWorld(const Quaternion& q);

    // Keeping step
    // Both matrices from the position and the axes.
    void UpdateTransformations();
    // The axes and the position from the matrices.
    void UpdateAttributes();

    // Drawing
    // glMultMatrixx with local-to-world; the caller has chosen and pushed the model-view matrix.
    virtual void ApplyTransformation() const;
    // Debug: the position as a white point, the axes (twice their length) in red, green, blue.
    void Draw() const;

    // Read directly by cameras, the renderer and 3D sprites.
    Matrix4 m_worldToLocal;
    Matrix4 m_localToWorld;
    Vector3 m_position;  // world coordinates
    Vector3 m_xAxis;     // the local axes in world coordinates: the rows of world-to-local
    Vector3 m_yAxis;
    Vector3 m_zAxis;

private:
    // Applies a change in the object's own axes (local) or the world's, and its inverse to the
    // other matrix, then re-reads the attributes.
    void Compose(const Matrix4& change, const Matrix4& inverse, bool local);
};

}  // namespace dv
