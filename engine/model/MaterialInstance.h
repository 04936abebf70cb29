#pragma once

#include "engine/graphics/GLTexture.h"
#include "engine/model/ModelFile.h"

#include <cstdint>
#include <list>

namespace dv {

// One material record sharing a material id, with how often it was registered.
struct MaterialEntry {
    Material* material;  // in a model file's or world's material table; not owned
    uint32_t  refCount;
};

// The renderer's live form of one material id: the texture of that material, the records of
// every model file or world tile that use the id, and the record that speaks for all of them.
// The GL material state, the priority and the render function's texture transform all come
// from that current record; the other entries only keep the instance alive.
class MaterialInstance {
public:
    MaterialInstance();
    ~MaterialInstance();
    MaterialInstance(const MaterialInstance&) = delete;
    MaterialInstance& operator=(const MaterialInstance&) = delete;

    // Records: only the first record added to an empty instance loads a texture.
    void AddMaterial(Material* material);
    // 0 when no entry remains afterwards or the record was never added, 1 while entries remain.
    int RemoveMaterial(Material* material);

    // Drawing
    // Lowest first: 1 decal, 3 opaque, +4 alpha-tested, +8 transparent; 0 without a record.
    uint32_t GetPriority() const;
    // The current colour and the GL material of the current record; nothing without one.
    void Apply() const;
    // Uploads name + ".tex" from the Textures folders. A name that would leave them, a missing
    // file or one too short for its image leaves the texture as it was.
    void LoadTexture(const char* name);

    // Queries
    // Changes to the record in place (an owner fading its colour) show at the next Apply.
    const Material* GetMaterial() const { return m_pMaterial; }
    const GLTexture& GetTexture() const { return m_texture; }
    // For an owner that fills the texture itself (a copy of the screen).
    GLTexture& GetTexture() { return m_texture; }
    const std::list<MaterialEntry>& GetEntries() const { return m_entries; }

private:
    std::list<MaterialEntry> m_entries;  // in the order first added
    GLTexture                m_texture;
    const Material*          m_pMaterial = nullptr;
};

}  // namespace dv
