#include "frontend/renderer/ui_render_hooks.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

#include "common/log.h"
#include "frontend/renderer/ui_renderer_ve64.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"

namespace vuderuui::renderer {
namespace {

std::mutex g_hooks_mutex;
VE64::RenderHooks g_hooks;
// The renderer the UI state owns while the renderer's UI runs; its drawing is
// reached through it. Guarded by g_renderer_mutex (init, draw and deinit run on
// the renderer's threads one after another, never at once with themselves).
std::mutex g_renderer_mutex;
VE64UiRenderer* g_renderer = nullptr;
std::atomic<bool> g_started{false};

void init_hook(rhi::RenderInterface* render_interface, rhi::RenderDevice* device) {
    auto renderer = std::make_unique<VE64UiRenderer>(render_interface, device);
    VE64UiRenderer* raw = renderer.get();
    std::lock_guard lock(g_renderer_mutex);
    g_renderer = nullptr;
    try {
        init_ui(std::move(renderer));
    } catch (const std::exception& e) {
        cvlog::log(cvlog::Frontend, "the menus could not start: %s", e.what());
        // What the start made before it failed goes with it.
        try {
            deinit_ui();
        } catch (const std::exception& again) {
            cvlog::log(cvlog::Frontend, "ending the menus failed too: %s", again.what());
        }
        g_started = false;
        return;
    }
    g_renderer = raw;
    g_started = true;
}

void draw_hook(rhi::RenderCommandList* command_list, rhi::RenderFramebuffer* framebuffer) {
    std::lock_guard lock(g_renderer_mutex);
    if (g_renderer == nullptr || !has_ui_state()) return;
    VE64UiFrame frame(g_renderer->ui(), command_list, framebuffer);
    draw_ui(&frame);
}

void deinit_hook() {
    std::lock_guard lock(g_renderer_mutex);
    if (g_renderer == nullptr) return;
    g_renderer = nullptr;
    g_started = false;
    deinit_ui();
}

}  // namespace

void register_render_hooks() {
    std::lock_guard lock(g_hooks_mutex);
    g_hooks = VE64::RenderHooks(&init_hook, &draw_hook, &deinit_hook);
}

VE64::RenderHooks registered_render_hooks() {
    std::lock_guard lock(g_hooks_mutex);
    return g_hooks;
}

bool ui_drawn_by_renderer() { return g_started.load(); }

}  // namespace vuderuui::renderer
