#pragma once
// A UI render interface on the test device, drawing into an offscreen B8G8R8A8 target
// the way the renderer's present pass hands it one: the target bound and cleared on
// the command list, then start, the document engine's drawing, end.
#include <functional>
#include <ostream>
#include <memory>
#include <vector>

#include "frontend/engine/types.h"
#include "frontend/renderer/ui_render_interface.h"
#include "frontend/renderer/ui_render_interface_impl.h"
#include "tests/renderer/rhi/draw_fixture.h"

namespace uirendertest {

class UIRenderTest : public rhitest::DrawTest {
protected:
    void TearDown() override {
        ui.reset();
        framebuffer.reset();
        target.reset();
        DrawTest::TearDown();
    }

    // Makes the interface on `on` (the test's device when null) and a target.
    bool makeInterface(uint32_t samples = 1, uint32_t width = 64, uint32_t height = 48,
                       rhi::RenderDevice* on = nullptr) {
        ui = std::make_unique<vuderuui::RmlRenderInterface_VE64>();
        if (!ui->init(renderInterface.get(), on != nullptr ? on : device.get(), {samples})) return false;
        resizeTarget(width, height);
        return true;
    }

    void resizeTarget(uint32_t width, uint32_t height) {
        framebuffer.reset();
        target = makeTarget(width, height, 1, rhi::RenderFormat::B8G8R8A8_UNORM);
        const rhi::RenderTexture* attachments[] = {target.get()};
        rhi::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(desc);
        targetWidth = width;
        targetHeight = height;
    }

    vuderuui::RmlRenderInterface_VE64_impl& impl() { return *ui->impl(); }
    docengine::RenderInterface& ri() { return *ui->get_rml_interface(); }

    // One UI frame over a target cleared to `clear`.
    void frame(const std::function<void(docengine::RenderInterface&)>& draw,
               rhi::RenderColor clear = {0.0f, 0.0f, 0.0f, 1.0f}) {
        run([&](rhi::RenderCommandList& list) {
            transition(list, target.get(), rhi::RenderTextureLayout::COLOR_WRITE);
            list.setFramebuffer(framebuffer.get());
            list.clearColor(0, clear);
            ui->start(&list, targetWidth, targetHeight);
            draw(ri());
            ui->end(&list, framebuffer.get());
        });
    }

    // The target's pixels as R, G, B, A.
    std::vector<docengine::Colourb> pixels() {
        std::vector<uint32_t> raw = readPixels(target.get(), targetWidth, targetHeight);
        std::vector<docengine::Colourb> out(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            const uint32_t p = raw[i];  // B, G, R, A in memory order
            out[i] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        }
        return out;
    }
    docengine::Colourb at(const std::vector<docengine::Colourb>& image, int x, int y) const {
        return image[size_t(y) * targetWidth + x];
    }

    // A quad from (x0, y0) to (x1, y1) with texture coordinates 0..1.
    static void quad(docengine::RenderInterface& r, float x0, float y0, float x1, float y1, docengine::Colourb c,
                     docengine::TextureHandle texture = 0, docengine::Vector2f translation = {}) {
        const docengine::Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}},
                                        {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        r.RenderGeometry(v, 4, indices, 6, texture, translation);
    }

    std::unique_ptr<vuderuui::RmlRenderInterface_VE64> ui;
    std::unique_ptr<rhi::RenderTexture> target;
    std::unique_ptr<rhi::RenderFramebuffer> framebuffer;
    uint32_t targetWidth = 0, targetHeight = 0;
};

inline bool near(docengine::Colourb a, docengine::Colourb b, int tolerance = 2) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.red, b.red) <= tolerance && d(a.green, b.green) <= tolerance && d(a.blue, b.blue) <= tolerance &&
           d(a.alpha, b.alpha) <= tolerance;
}

}  // namespace uirendertest

namespace docengine {
inline std::ostream& operator<<(std::ostream& out, const Colourb& c) {
    return out << "rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
}
}  // namespace docengine
