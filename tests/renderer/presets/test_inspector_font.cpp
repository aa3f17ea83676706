// The overlay's font atlas on its way to the GPU: one of the inspector's upload
// buffers holds the GUI library's atlas row by row, each row at the same pitch,
// so every glyph reaches the font texture as the library drew it.
#include <imgui.h>

#include <cstring>
#include <vector>

#include "renderer/presets/inspector.h"
#include "tests/renderer/rhi/gpu_fixture.h"
#include "tests/renderer/textures/failing_device.h"

namespace {

// A device that keeps a note of the upload buffers it made (they stay owned by
// whoever asked for them).
class RecordingDevice : public texturetest::FailingDevice {
public:
    using FailingDevice::FailingDevice;
    std::unique_ptr<rhi::RenderBuffer> createBuffer(const rhi::RenderBufferDesc& d) override {
        std::unique_ptr<rhi::RenderBuffer> b = FailingDevice::createBuffer(d);
        if (b && d.heapType == rhi::RenderHeapType::UPLOAD) uploads.push_back({b.get(), d.size});
        return b;
    }
    struct Upload {
        rhi::RenderBuffer* buffer;
        uint64_t size;
    };
    std::vector<Upload> uploads;
};

class InspectorFont : public rhitest::GpuTest {};

TEST_F(InspectorFont, AnUploadBufferHoldsTheAtlasRowByRow) {
    RecordingDevice recording(device.get());
    ImGuiContext* previous = ImGui::GetCurrentContext();
    {
        VE64::Inspector inspector;
        ASSERT_TRUE(inspector.setup(&recording, nullptr, VE64::UserConfiguration::GraphicsAPI::Vulkan, nullptr));
        ASSERT_NE(inspector.context(), nullptr);
        ImGui::SetCurrentContext(inspector.context());
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ASSERT_NE(pixels, nullptr);
        ASSERT_GT(width, 0);
        ASSERT_GT(height, 1);
        ASSERT_NE(width, height) << "rows of another length would go unseen";
        // Among the upload buffers, one holds the atlas's rows, each at the same pitch.
        const uint64_t row = uint64_t(width) * 4;
        int holding = 0;
        for (const auto& u : recording.uploads) {
            if (u.size % uint64_t(height) != 0 || u.size / uint64_t(height) < row) continue;
            const uint64_t pitch = u.size / uint64_t(height);
            const auto* mapped = static_cast<const uint8_t*>(u.buffer->map());
            ASSERT_NE(mapped, nullptr);
            int same = 0;
            for (int y = 0; y < height; ++y)
                if (std::memcmp(mapped + pitch * uint64_t(y), pixels + row * uint64_t(y), row) == 0) ++same;
            u.buffer->unmap();
            if (same == height) ++holding;
        }
        EXPECT_EQ(holding, 1) << "of " << recording.uploads.size() << " upload buffers, for " << height
                              << " rows of " << row << " bytes";
        ImGui::SetCurrentContext(previous);
    }
    ImGui::SetCurrentContext(previous);
}

}  // namespace
