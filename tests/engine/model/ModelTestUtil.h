#pragma once

#include "engine/core/Vector3.h"
#include "engine/model/Camera3D.h"
#include "engine/model/Matrix4.h"

#include <GLES/gl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>

namespace dv {

// Raw words too: a failed comparison of 16.16 values shows the bits that differ.
inline void PrintTo(const Vector3& v, std::ostream* out)
{
    *out << "(" << v.x.ToFloat() << ", " << v.y.ToFloat() << ", " << v.z.ToFloat() << ") raw (" << v.x.raw
         << ", " << v.y.raw << ", " << v.z.raw << ")";
}

}  // namespace dv

namespace dvtest {

inline dv::Vector3 V(double x, double y, double z) { return dv::Vector3(dv::Real(x), dv::Real(y), dv::Real(z)); }

// Drawing from here on is seen through the camera: its projection and view loaded, the
// model-view matrix selected.
inline void LookThrough(const dv::Camera3D& camera)
{
    glMatrixMode(GL_PROJECTION);
    camera.ApplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    camera.ApplyView();
}

// Each component within tolerance raw units.
inline ::testing::AssertionResult Near(const dv::Vector3& actual, const dv::Vector3& expected, int32_t tolerance)
{
    const int64_t dx = int64_t(actual.x.raw) - expected.x.raw;
    const int64_t dy = int64_t(actual.y.raw) - expected.y.raw;
    const int64_t dz = int64_t(actual.z.raw) - expected.z.raw;
    if (std::llabs(dx) <= tolerance && std::llabs(dy) <= tolerance && std::llabs(dz) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " raw of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(const dv::Matrix4& actual, const dv::Matrix4& expected, int32_t tolerance)
{
    for (int i = 0; i < 16; ++i)
        if (std::llabs(int64_t(actual.m[i].raw) - expected.m[i].raw) > tolerance)
            return ::testing::AssertionFailure() << "element " << i << " is raw " << actual.m[i].raw << ", expected "
                                                 << expected.m[i].raw;
    return ::testing::AssertionSuccess();
}

inline dv::Matrix4 Identity()
{
    dv::Matrix4 m;
    m.SetIdentity();
    return m;
}

}  // namespace dvtest
