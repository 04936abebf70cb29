#include "engine/model/MaterialInstance.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/graphics/TextureFile.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace dv {

namespace {

const GLfixed* Raw(const Real values[4]) { return reinterpret_cast<const GLfixed*>(values); }

}  // namespace

MaterialInstance::MaterialInstance() : m_texture(TextureFormat::eRGBA) {}

MaterialInstance::~MaterialInstance() { m_texture.Free(); }

void MaterialInstance::AddMaterial(Material* material)
{
    if (material == nullptr)
        return;
    if (m_entries.empty()) {
        m_pMaterial = material;
        // Model loading checks that the name ends inside its field; a record from elsewhere
        // is not read past it either.
        const std::string name(material->m_textureName,
                               strnlen(material->m_textureName, sizeof(material->m_textureName)));
        if (!name.empty())
            LoadTexture(name.c_str());
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [material](const MaterialEntry& e) { return e.material == material; });
    if (found != m_entries.end()) {
        ++found->refCount;
        return;
    }
    m_entries.push_back(MaterialEntry{material, 1});
}

int MaterialInstance::RemoveMaterial(Material* material)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [material](const MaterialEntry& e) { return e.material == material; });
    if (found == m_entries.end())
        return 0;
    if (--found->refCount != 0)
        return 1;
    m_entries.erase(found);
    if (material != m_pMaterial)
        return 1;
    if (m_entries.empty()) {
        m_texture.Free();
        m_pMaterial = nullptr;
        return 0;
    }
    // The texture stays the one the first record loaded.
    m_pMaterial = m_entries.front().material;
    return 1;
}

uint32_t MaterialInstance::GetPriority() const
{
    if (m_pMaterial == nullptr)
        return 0;
    return (m_pMaterial->m_alphaTest != 0 ? 4u : 0u) | (m_pMaterial->m_decal != 0 ? 1u : 3u) |
           (m_pMaterial->m_transparent != 0 ? 8u : 0u);
}

void MaterialInstance::Apply() const
{
    if (m_pMaterial == nullptr)
        return;
    const Material& m = *m_pMaterial;
    // The colour also holds when lighting is off.
    glColor4x(m.m_diffuse[0].raw, m.m_diffuse[1].raw, m.m_diffuse[2].raw, m.m_diffuse[3].raw);
    glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, Raw(m.m_ambient));
    glMaterialxv(GL_FRONT_AND_BACK, GL_DIFFUSE, Raw(m.m_diffuse));
    glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, Raw(m.m_specular));
    glMaterialxv(GL_FRONT_AND_BACK, GL_EMISSION, Raw(m.m_emission));
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, Real(8).raw);
}

void MaterialInstance::LoadTexture(const char* name)
{
    if (name == nullptr)
        return;
    // Texture names come from model and world files.
    if (!PathRegistry::IsSafeAssetName(name)) {
        AutomationPrintf("Refused texture name: %s", name);
        return;
    }
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    std::string path;
    if (paths == nullptr || !paths->FindFile(paths->m_texturesPaths, std::string(name) + ".tex", path))
        return;
    TextureFile file;
    file.Load(path);
    if (file.GetPixels() == nullptr)
        return;
    // GL ES takes 5-6-5 texels only into an RGB texture.
    m_texture.Initialize(file.GetPixelFormat() == PixelFormat::eRGB565 ? TextureFormat::eRGB : TextureFormat::eRGBA);
    // Uploads only as many texels as the file holds for the GL format and type.
    file.UpdateTexture(m_texture);
}

}  // namespace dv
