/*
 * Applies fixed-function GL lights through fixed-point calls: the base Apply uploads the three
 * colours and enables the light, or only disables it. Placed lights upload their position first,
 * when enabled, and then run the base Apply.
 */
#include "engine/model/Light.h"

#include <GLES/gl.h>

namespace dv {

namespace {

void SetColour(Real out[4], Real r, Real g, Real b, Real a)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

// Relies on Real having the size and layout of a 16.16 GLfixed.
const GLfixed* Raw(const Real values[4]) { return reinterpret_cast<const GLfixed*>(values); }

// GL transforms the position by the model-view matrix current now.
void ApplyPlaced(const Light& light, const Real position[4])
{
    if (light.m_enabled)
        glLightxv(light.m_glLight, GL_POSITION, Raw(position));
    // Qualified so the base runs directly; an unqualified virtual call would dispatch back to the
    // override and recurse.
    light.Light::Apply();
}

}  // namespace

Light::Light(uint32_t id) : m_glLight(GL_LIGHT0 + id)
{
    // 6553 / 65536 ≈ 0.09999.
    const Real tenth = Real::FromRaw(6553);
    SetColour(m_ambient, tenth, tenth, tenth, kRealOne);
    SetColour(m_diffuse, kRealOne, kRealOne, kRealOne, kRealOne);
    SetColour(m_specular, Real(), Real(), Real(), Real());
}

uint32_t Light::GetId() const { return m_glLight - GL_LIGHT0; }

void Light::Apply() const
{
    if (!m_enabled) {
        glDisable(m_glLight);
        return;
    }
    glLightxv(m_glLight, GL_AMBIENT, Raw(m_ambient));
    glLightxv(m_glLight, GL_DIFFUSE, Raw(m_diffuse));
    glLightxv(m_glLight, GL_SPECULAR, Raw(m_specular));
    glEnable(m_glLight);
}

PointLight::PointLight(uint32_t id) : Light(id) { SetColour(m_position, Real(), Real(), Real(), kRealOne); }

void PointLight::Apply() const { ApplyPlaced(*this, m_position); }

DirectionalLight::DirectionalLight(uint32_t id) : Light(id) { SetColour(m_position, Real(), Real(), Real(), Real()); }

void DirectionalLight::Apply() const { ApplyPlaced(*this, m_position); }

}  // namespace dv
