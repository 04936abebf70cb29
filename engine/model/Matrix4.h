#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// A 4 x 4 matrix of Reals, column-major (element = column x 4 + row, translation in 12 to 14):
// the very array that glLoadMatrixx and glMultMatrixx take. Points are column vectors, so
// A x B applies B first. Products are 16.16 with 64-bit intermediates; sums wrap.
class Matrix4 {
public:
    // Construction: all zero, then the sixteen values when given.
    explicit Matrix4(const Real* values = nullptr);
    void Set(const Real* values);
    void SetZero();
    void SetIdentity();
    // Identity with the vector as translation, or as the diagonal scale.
    Matrix4& CreateTranslation(const Vector3& v);
    Matrix4& CreateScale(const Vector3& v);

    // Arithmetic
    Matrix4 operator+(const Matrix4& b) const;
    Matrix4 operator-(const Matrix4& b) const;
    Matrix4 operator*(const Matrix4& b) const;
    void Transpose(Matrix4& out) const;
    // Transposed 3 x 3 part with the translation only negated: exact for a pure rotation or a
    // pure translation, not for both together.
    void OrthogonalInverse(Matrix4& out) const;

    // Parts
    void SetColumn(uint32_t index, const Vector3& v, Real w);
    Vector3 GetColumn(uint32_t index) const;
    void SetRow(uint32_t index, const Vector3& v, Real w);
    Vector3 GetRow(uint32_t index) const;
    Vector3 GetTranslationPortion() const;
    void SetTranslationPortion(const Vector3& v);
    Vector3 GetScalePortion() const;
    void SetScalePortion(const Vector3& v);
    // The 3 x 3 part alone, with no translation.
    Matrix4 GetRotation() const;

    // Transforms (no division by w)
    Vector3 FastTransformPoint(const Vector3& p) const;
    // A quantised model vertex: three bytes read as whole numbers 0 to 255, not fractions.
    void FastTransformPoint(const uint8_t* bytes, Vector3& out) const;
    // The 3 x 3 part only.
    Vector3 FastTransformNormal(const Vector3& d) const;
    // The normal table's entry as it is: the matrix is not applied.
    void FastTransformNormal(uint8_t index, Vector3& out) const;

    // For the GL matrix calls.
    const int32_t* GetRaw() const { return reinterpret_cast<const int32_t*>(m); }

    Real m[16];
};

static_assert(sizeof(Matrix4) == 64, "GL takes the matrix as sixteen words");

}  // namespace dv
