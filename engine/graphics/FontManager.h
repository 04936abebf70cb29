#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace dv {

class Font;

// The manager's record of one shared font.
struct FontData {
    char     name[32];  // the requested name, cut to 31 characters
    uint32_t size;
    Font*    font;      // owned by the manager
    uint32_t referenceCount;
    uint32_t key;       // djb2 of "%s_%u" of name and size, cut to 30 characters
};

// Shares loaded fonts between their users: the same name and size is loaded once and deleted
// at its last release. A font is found by the files it is loaded from and by its full address,
// so two fonts never share a record, whatever their name hashes or the low half of their
// addresses.
class FontManager {
public:
    // Lifecycle: Create keeps an instance that exists; Destroy deletes the fonts still held.
    static void Create();
    static void Destroy();
    static FontManager* Get() { return sm_pInstance; }
    virtual ~FontManager();

    // Sharing
    // The font of that name and size, loaded on first use; null only for a null name. A font
    // whose files are missing or damaged is still handed out, empty.
    Font* GetFont(const char* name, unsigned long size);
    // Gives back one reference; a font the manager did not hand out is left alone.
    void ReleaseFont(Font* font);

    // Queries
    uint32_t GetReferenceCount(const Font* font) const;
    const FontData* GetFontData(const Font* font) const;
    size_t GetFontCount() const { return m_fonts.size(); }

    static FontManager* sm_pInstance;

private:
    using FontMap = std::map<std::string, FontData>;

    FontManager() = default;
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;
    void Initialize() {}

    // By the base name the files are found under, and by the font's address.
    FontMap                                  m_fonts;
    std::map<const Font*, FontMap::iterator> m_byAddress;
};

}  // namespace dv
