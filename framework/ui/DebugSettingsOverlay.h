#pragma once

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TextProperties.h"
#include "engine/graphics/TextSurface.h"
#include "engine/graphics/Window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dv {
class Font;
}

namespace dvfw {

// The developer's editor of the settings registry: a two-level list, the groups ("Root") and
// the settings of one group with their values. The D-pad moves the selection and steps a value
// by its step within its range; the registry takes the change at once and tells its notifier.
// Nothing is stored anywhere else.
class DebugSettingsOverlay : public dv::Window {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("DebugSettingsOverlay", dv::Window::typeInfo);
    static constexpr const char* kRoot = "Root";

    DebugSettingsOverlay();
    // Leaves the font alone: Close releases it.
    ~DebugSettingsOverlay() override;

    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
    void Update(uint32_t ms) override;
    void Draw() override;
    void Open() override;
    void Close() override;
    bool HandleInput() override;
    virtual void Initialize() {}

    // Layout of the list as text; draws nothing itself.
    void RenderSettings();
    void RenderCategory(const std::string& name, int16_t x, int16_t y, const dv::TextProperties& properties);
    void RenderSetting(uint32_t index, int16_t x, int16_t y, const dv::TextProperties& properties);

    // Queries
    const std::string& GetCategory() const { return m_category; }
    uint32_t GetSelectedRow() const { return m_selectedRow; }
    uint32_t GetFirstVisibleRow() const { return m_firstVisibleRow; }
    uint32_t GetRowCount() const { return m_rowCount; }
    uint16_t GetRowsPerPage() const { return m_rowsPerPage; }
    // The lines of the last layout, top first, as they were handed to the text surface.
    const std::vector<std::string>& GetRowTexts() const { return m_rowTexts; }

private:
    // Width of the screen's virtual rectangle in whole units (320 without a screen).
    dv::Real ScreenWidth() const;
    static uint32_t GroupCount();
    void OpenSelectedGroup();
    void StepSelectedSetting(bool up);
    void DrawRow(const std::string& text, int16_t x, int16_t y, const dv::TextProperties& properties);

    dv::AnimationEngine      m_animations;
    dv::TextProperties       m_rowProperties;
    dv::TextProperties       m_selectedProperties;
    dv::TextSurface          m_text;
    dv::Font*                m_pFont = nullptr;  // "Debug" at size 9 while open
    uint16_t                 m_rowsPerPage = 0;
    uint32_t                 m_firstVisibleRow = 0;
    uint32_t                 m_selectedRow = 0;
    std::string              m_category = kRoot;
    uint32_t                 m_rowCount = 0;
    int32_t                  m_lastActionMs = 0;
    int32_t                  m_runningMs = 0;
    bool                     m_redraw = false;
    int16_t                  m_background[6 * 3];
    std::vector<std::string> m_rowTexts;
};

}  // namespace dvfw
