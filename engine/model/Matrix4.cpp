/*
 * A 4×4 matrix of Real values stored column by column, with the element at row r and column c in
 * m[c * 4 + r], the order GL's fixed-point matrix calls read. Builders write in place, and the
 * Create functions return *this for chaining. Arithmetic returns a new matrix, while Transpose and
 * OrthogonalInverse build a temporary before writing out, so out may be this object. The point and
 * normal transforms treat the bottom row as 0 0 0 1 and never divide by w.
 */
#include "engine/model/Matrix4.h"

#include "engine/model/NormalTable.h"

namespace dv {

Matrix4::Matrix4(const Real* values)
{
    if (values != nullptr)
        Set(values);
}

void Matrix4::Set(const Real* values)
{
    // Reads exactly 16 values, so the caller's array must hold that many.
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

void Matrix4::SetZero()
{
    for (Real& e : m)
        e = Real();
}

void Matrix4::SetIdentity()
{
    SetZero();
    m[0] = m[5] = m[10] = m[15] = kRealOne;
}

Matrix4& Matrix4::CreateTranslation(const Vector3& v)
{
    SetIdentity();
    SetTranslationPortion(v);
    return *this;
}

Matrix4& Matrix4::CreateScale(const Vector3& v)
{
    SetIdentity();
    SetScalePortion(v);
    return *this;
}

Matrix4 Matrix4::operator+(const Matrix4& b) const
{
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] + b.m[i];
    return r;
}

Matrix4 Matrix4::operator-(const Matrix4& b) const
{
    Matrix4 r;
    for (int i = 0; i < 16; ++i)
        r.m[i] = m[i] - b.m[i];
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& b) const
{
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const Real* bColumn = &b.m[column * 4];
            // Row of this times column of b, so the result is this · b and b acts on a point
            // first; identity times b gives b.
            r.m[column * 4 + row] = m[row] * bColumn[0] + m[4 + row] * bColumn[1] +
                                    m[8 + row] * bColumn[2] + m[12 + row] * bColumn[3];
        }
    }
    return r;
}

void Matrix4::Transpose(Matrix4& out) const
{
    Matrix4 t;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            t.m[row * 4 + column] = m[column * 4 + row];
    out = t;
}

void Matrix4::OrthogonalInverse(Matrix4& out) const
{
    Matrix4 r;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            r.m[row * 4 + column] = m[column * 4 + row];
    r.m[12] = -m[12];
    r.m[13] = -m[13];
    r.m[14] = -m[14];
    r.m[15] = kRealOne;
    out = r;
}

void Matrix4::SetColumn(uint32_t index, const Vector3& v, Real w)
{
    // The index runs from 0 to 3; w lands in row 3, and column 3 holds the translation.
    Real* column = &m[index * 4];
    column[0] = v.x;
    column[1] = v.y;
    column[2] = v.z;
    column[3] = w;
}

Vector3 Matrix4::GetColumn(uint32_t index) const
{
    const Real* column = &m[index * 4];
    return Vector3(column[0], column[1], column[2]);
}

void Matrix4::SetRow(uint32_t index, const Vector3& v, Real w)
{
    // SetRow(0, v, w) writes m[0], m[4], m[8] and m[12].
    m[index] = v.x;
    m[index + 4] = v.y;
    m[index + 8] = v.z;
    m[index + 12] = w;
}

Vector3 Matrix4::GetRow(uint32_t index) const { return Vector3(m[index], m[index + 4], m[index + 8]); }

Vector3 Matrix4::GetTranslationPortion() const { return Vector3(m[12], m[13], m[14]); }

void Matrix4::SetTranslationPortion(const Vector3& v)
{
    m[12] = v.x;
    m[13] = v.y;
    m[14] = v.z;
}

// The diagonal equals the scale only when no rotation is mixed in.
Vector3 Matrix4::GetScalePortion() const { return Vector3(m[0], m[5], m[10]); }

void Matrix4::SetScalePortion(const Vector3& v)
{
    m[0] = v.x;
    m[5] = v.y;
    m[10] = v.z;
}

Matrix4 Matrix4::GetRotation() const
{
    Matrix4 r;
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 3; ++row)
            r.m[column * 4 + row] = m[column * 4 + row];
    r.m[15] = kRealOne;
    return r;
}

Vector3 Matrix4::FastTransformPoint(const Vector3& p) const
{
    // Example: translation (1, 2, 3) with no rotation moves (1, 1, 1) to (2, 3, 4).
    return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                   m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

void Matrix4::FastTransformPoint(const uint8_t* bytes, Vector3& out) const
{
    // A whole number times a 16.16 value is exact before the 32-bit wrap.
    out = FastTransformPoint(Vector3(Real(int{bytes[0]}), Real(int{bytes[1]}), Real(int{bytes[2]})));
}

Vector3 Matrix4::FastTransformNormal(const Vector3& d) const
{
    // Translation is left out, and the result is not renormalised.
    return Vector3(m[0] * d.x + m[4] * d.y + m[8] * d.z,
                   m[1] * d.x + m[5] * d.y + m[9] * d.z,
                   m[2] * d.x + m[6] * d.y + m[10] * d.z);
}

void Matrix4::FastTransformNormal(uint8_t index, Vector3& out) const
{
    // An index at or above kNormalCount gives the zero vector.
    out = index < kNormalCount ? g_NormalTable[index] : Vector3();
}

}  // namespace dv
