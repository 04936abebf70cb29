#include "framework/scene/TransitionModel.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/model/MaterialInstance.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/ModelManager.h"
#include "engine/model/ModelRenderer.h"

#include <GLES/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace dvfw {

namespace {

// The frame is copied in tiles of at most this size.
constexpr uint32_t kTileWidth = 256;
constexpr uint32_t kTileHeight = 128;

dv::Real Whole(uint32_t n) { return dv::Real(static_cast<int32_t>(n)); }

// The transition model drawn by a renderer of its own, its capture material showing a copy of
// the screen in the lower-left screen-sized corner of a power-of-two texture.
class ModelTransition : public TransitionModel {
public:
    ModelTransition(const std::string& path, dv::ModelFile* file, uint32_t screenWidth, uint32_t screenHeight)
        : m_path(path),
          m_pFile(file),
          m_instance(std::make_unique<dv::ModelInstance>(file)),
          m_screenWidth(screenWidth),
          m_screenHeight(screenHeight),
          m_textureWidth(dv::RenderTarget::RoundUpToPowerOfTwo(screenWidth)),
          m_textureHeight(dv::RenderTarget::RoundUpToPowerOfTwo(screenHeight))
    {
        // Only the first half is cleared: a 16-bit texture reads no more than that.
        m_captureBuffer.resize(size_t(m_textureWidth) * m_textureHeight * 4);
        std::fill_n(m_captureBuffer.begin(), size_t(m_textureWidth) * m_textureHeight * 2, uint8_t(0));

        // The captured frame is tinted by nothing and fades through the colour's alpha.
        dv::Material* first = m_instance->GetMaterial(0);
        std::fill_n(first->m_diffuse, 4, dv::kRealOne);
        first->m_transparent = 1;
        first->m_vertexColors = 0;

        m_renderer.AddModel(m_instance.get());
        m_renderer.m_lighting = false;
        m_renderer.m_backFaceCulling = false;
        m_renderer.m_depthTest = false;

        const uint32_t captureHash = dv::HashString("ScreenCapture");
        m_pCapture = m_renderer.GetMaterialInstance(captureHash);
        for (uint32_t i = 0; m_pCaptureRecord == nullptr && m_instance->GetMaterial(i) != nullptr; ++i) {
            if (m_instance->GetMaterial(i)->m_nameHash == captureHash)
                m_pCaptureRecord = m_instance->GetMaterial(i);
        }
        // The model's texture coordinates run over the screen, top-left first; the copy sits
        // upside down at the texture's start.
        if (m_pCaptureRecord != nullptr) {
            const dv::Real tw = Whole(m_textureWidth);
            const dv::Real th = Whole(m_textureHeight);
            m_pCaptureRecord->m_textureScaleU = Whole(m_screenWidth) / tw;
            m_pCaptureRecord->m_textureScaleV = -(Whole(m_screenHeight) / th);
            m_pCaptureRecord->m_textureOffsetU = dv::Real();
            m_pCaptureRecord->m_textureOffsetV = (Whole(m_screenHeight) - th) / th;
        }

        const uint32_t larger = std::max(m_screenWidth, m_screenHeight);
        m_instance->SetPosition(dv::Vector3(Whole(m_screenWidth / 2), Whole(m_screenHeight / 2), Whole(2 * larger)));

        if (m_pCapture != nullptr) {
            dv::GLTexture& texture = m_pCapture->GetTexture();
            texture.Free();
            texture.Initialize(dv::TextureFormat::eRGB);
            texture.Update(uint16_t(m_textureWidth), uint16_t(m_textureHeight), dv::PixelFormat::eRGB565,
                           m_captureBuffer.data());
        }
    }

    ~ModelTransition() override
    {
        m_renderer.RemoveModel(m_instance.get());
        dv::ModelManager* models = dv::ModelManager::Get();
        if (models != nullptr)
            models->ReleaseModel(m_pFile);
        // The instance hands its key frames back to the file before the file goes.
        m_instance.reset();
        if (models != nullptr)
            models->UnLoad(m_path);
    }

    void Play(uint32_t sequenceHash) override
    {
        m_instance->Play(sequenceHash, 0);
        m_instance->SetLoop(false);
    }

    bool IsAnimEnded() const override { return m_instance->IsAnimEnded(); }

    void SetCaptureAlpha(dv::Real alpha) override
    {
        if (m_pCaptureRecord != nullptr)
            m_pCaptureRecord->m_diffuse[3] = alpha;
    }

    void Capture() override
    {
        if (m_pCapture == nullptr)
            return;
        m_pCapture->GetTexture().Bind();
        // Each tile lands where it is on the screen; one that would pass the screen's bottom is
        // moved back inside, so the rows overlap rather than read outside the frame.
        for (uint32_t x = 0; x < m_screenWidth; x += kTileWidth) {
            const uint32_t width = std::min(kTileWidth, m_screenWidth - x);
            for (uint32_t y = 0; y < m_screenHeight; y += kTileHeight) {
                const uint32_t height = std::min(kTileHeight, m_screenHeight);
                const uint32_t top = std::min(y, m_screenHeight - height);
                glCopyTexSubImage2D(GL_TEXTURE_2D, 0, GLint(x), GLint(top), GLint(x), GLint(top), GLsizei(width),
                                    GLsizei(height));
            }
        }
        dv::GLTexture::UnBind();
    }

    void Update(uint32_t ms) override { m_renderer.Update(ms); }
    void Draw() override { m_renderer.Draw(); }

private:
    std::string           m_path;
    dv::ModelFile*        m_pFile;  // one reference held
    std::unique_ptr<dv::ModelInstance> m_instance;
    dv::ModelRenderer     m_renderer;
    std::vector<uint8_t>  m_captureBuffer;
    dv::MaterialInstance* m_pCapture = nullptr;        // the renderer's, or null without one
    dv::Material*         m_pCaptureRecord = nullptr;  // the file's record behind it
    uint32_t              m_screenWidth;
    uint32_t              m_screenHeight;
    uint32_t              m_textureWidth;
    uint32_t              m_textureHeight;
};

void NotLoaded(const std::string& path, const char* why)
{
    dv::AutomationPrintf("ScreenTransition: \"%s\" not loaded (%s); fades only\n", path.c_str(), why);
}

}  // namespace

std::unique_ptr<TransitionModel> TransitionModel::Load(const std::string& path)
{
    dv::ModelManager* models = dv::ModelManager::Get();
    if (models == nullptr) {
        NotLoaded(path, "no model manager");
        return nullptr;
    }
    models->Load(path, 0);
    dv::ModelFile* file = models->GetModel(path);
    // A file that could not be read is the empty model: nothing to draw the capture on.
    if (file == nullptr || file->GetMaterial(0) == nullptr) {
        if (file != nullptr)
            models->ReleaseModel(file);
        models->UnLoad(path);
        NotLoaded(path, "no materials");
        return nullptr;
    }
    uint32_t width = 320;
    uint32_t height = 240;
    if (const dv::Screen* screen = dv::ScreenManager::Get()) {
        width = dv::WholePixelsOrZero(screen->GetVirtualWidth());
        height = dv::WholePixelsOrZero(screen->GetVirtualHeight());
    }
    return std::make_unique<ModelTransition>(path, file, width, height);
}

}  // namespace dvfw
