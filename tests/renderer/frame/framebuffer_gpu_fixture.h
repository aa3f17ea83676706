#pragma once
// A render worker, a framebuffer manager and an RDRAM image over the shader test
// fixture, with helpers that write and read N64 pixels where RDRAM keeps them
// (32-bit words in host order: N64 byte a at host byte a ^ 3).
#include <cstdint>
#include <memory>
#include <vector>

#include "renderer/base/render_worker.h"
#include "renderer/frame/framebuffer_manager.h"
#include "renderer/frame/render_target.h"
#include "renderer/frame/render_target_manager.h"
#include "tests/renderer/shaders/shader_fixture.h"

namespace frametest {

inline void writeN64(std::vector<uint8_t>& rdram, uint32_t address, uint32_t value, uint32_t bytes) {
    for (uint32_t i = 0; i < bytes; ++i) rdram[(address + i) ^ 3] = uint8_t(value >> (8 * (bytes - 1 - i)));
}
inline uint32_t readN64(const std::vector<uint8_t>& rdram, uint32_t address, uint32_t bytes) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < bytes; ++i) value = (value << 8) | rdram[(address + i) ^ 3];
    return value;
}

class FramebufferGpuTest : public shadertest::ShaderTest {
protected:
    static constexpr uint32_t kRdramBytes = 1u << 20;

    void SetUp() override {
        ShaderTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        worker = std::make_unique<VE64::RenderWorker>(device.get(), "Framebuffer Test", rhi::RenderCommandListType::DIRECT);
        rdram.assign(kRdramBytes, 0);
    }
    void TearDown() override {
        manager.reset();
        pool.reset();
        targets.reset();
        worker.reset();
        ShaderTest::TearDown();
    }

    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::FramebufferManager> manager = std::make_unique<VE64::FramebufferManager>();
    std::unique_ptr<VE64::TexturePool> pool = std::make_unique<VE64::TexturePool>();
    std::unique_ptr<VE64::RenderTargetManager> targets = std::make_unique<VE64::RenderTargetManager>();
    std::vector<uint8_t> rdram;
};

}  // namespace frametest
