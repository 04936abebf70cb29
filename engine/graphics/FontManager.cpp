/*
 * Keeps one reference-counted Font per base name and size, found either by that name or by the
 * Font's address. GetFont creates the record on first request and adds a reference. ReleaseFont
 * takes one away, and at zero deletes the Font and both of its map entries. m_byAddress holds
 * iterators into m_fonts; these stay valid because erasing from a std::map invalidates only the
 * erased element.
 */
#include "engine/graphics/FontManager.h"

#include "engine/core/Hash.h"
#include "engine/graphics/Font.h"

#include <cstdio>

namespace dv {

FontManager* FontManager::sm_pInstance = nullptr;

void FontManager::Create()
{
    // A second Create keeps the existing instance and does not call Initialize again.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new FontManager();
    sm_pInstance->Initialize();
}

void FontManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

FontManager::~FontManager()
{
    // Fonts still referenced are deleted whatever their counts, so any pointer a user still holds
    // dangles after Destroy.
    for (auto& entry : m_fonts)
        delete entry.second.font;
}

Font* FontManager::GetFont(const char* name, unsigned long size)
{
    if (name == nullptr)
        return nullptr;
    const std::string base = Font::GetBaseName(name, size);
    auto found = m_fonts.find(base);
    if (found == m_fonts.end()) {
        FontData data{};
        std::snprintf(data.name, sizeof(data.name), "%s", name);
        data.size = static_cast<uint32_t>(size);
        char hashed[31];
        // The key hashes "name_size" cut to 30 characters. For example, name "A" and size 12 hash
        // "A_12". Two long names that share their first characters can therefore get the same key,
        // which is why lookups use the base name and the address instead.
        std::snprintf(hashed, sizeof(hashed), "%s_%u", name, data.size);
        data.key = HashString(hashed);
        data.font = new Font(name, size);
        found = m_fonts.emplace(base, data).first;
        m_byAddress.emplace(data.font, found);
    }
    ++found->second.referenceCount;
    return found->second.font;
}

void FontManager::ReleaseFont(Font* font)
{
    const auto byAddress = m_byAddress.find(font);
    if (byAddress == m_byAddress.end())
        return;
    const FontMap::iterator record = byAddress->second;
    // The record is found by address, so its fields are still readable here; both entries go
    // before the delete so that no lookup can return the freed Font.
    if (--record->second.referenceCount != 0)
        return;
    m_byAddress.erase(byAddress);
    m_fonts.erase(record);
    delete font;
}

uint32_t FontManager::GetReferenceCount(const Font* font) const
{
    const FontData* data = GetFontData(font);
    return data != nullptr ? data->referenceCount : 0;
}

const FontData* FontManager::GetFontData(const Font* font) const
{
    const auto byAddress = m_byAddress.find(font);
    return byAddress != m_byAddress.end() ? &byAddress->second->second : nullptr;
}

}  // namespace dv
