/*
 * Ties the UI's lifetime to the renderer's hooks. Init hands a new renderer object to init_ui and
 * publishes a raw pointer to it after that succeeded; draw, wanted and deinit take the same mutex
 * and treat a null pointer as no UI running. The started flag follows the pointer and is read
 * without the mutex, so a query does not wait for a frame being drawn.
 */
#include "frontend/renderer/ui_render_hooks.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>

#include "common/log.h"
#include "frontend/frontend_system.h"
#include "frontend/renderer/ui_renderer_ve64.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_startup.h"

namespace vuderuui::renderer {
namespace {


void init_hook(rhi::RenderInterface* render_interface, rhi::RenderDevice* device) {
    auto renderer = std::make_unique<VE64UiRenderer>(render_interface, device);
    VE64UiRenderer* raw = renderer.get();
    std::lock_guard lock(vuderuui::detail::renderer_side_state().renderer_mutex);
    vuderuui::detail::renderer_side_state().renderer = nullptr;
    try {
        init_ui(std::move(renderer));
    } catch (const std::exception& e) {
        cvlog::log(cvlog::Frontend, "the menus could not start: %s", e.what());
        // What the start made before it failed goes with it.
        try {
            // Has its own try block so that a second failure is logged too and the flag below is
            // still cleared.
            deinit_ui();
        } catch (const std::exception& again) {
            cvlog::log(cvlog::Frontend, "ending the menus failed too: %s", again.what());
        }
        vuderuui::detail::renderer_side_state().started = false;
        return;
    }
    vuderuui::detail::renderer_side_state().renderer = raw;
    vuderuui::detail::renderer_side_state().started = true;
}

void draw_hook(rhi::RenderCommandList* command_list, rhi::RenderFramebuffer* framebuffer) {
    std::lock_guard lock(vuderuui::detail::renderer_side_state().renderer_mutex);
    if (vuderuui::detail::renderer_side_state().renderer == nullptr || !has_ui_state()) return;
    VE64UiFrame frame(vuderuui::detail::renderer_side_state().renderer->ui(), command_list, framebuffer);
    draw_ui(&frame);
}

bool wanted_hook() {
    std::lock_guard lock(vuderuui::detail::renderer_side_state().renderer_mutex);
    // Without a running UI the answer is true; a frame can be declined only by ui_frame_wanted.
    if (vuderuui::detail::renderer_side_state().renderer == nullptr || !has_ui_state()) return true;
    return ui_frame_wanted();
}

void deinit_hook() {
    std::lock_guard lock(vuderuui::detail::renderer_side_state().renderer_mutex);
    if (vuderuui::detail::renderer_side_state().renderer == nullptr) return;
    // Cleared before deinit_ui, so that no later hook finds a stale pointer even if ending the UI
    // throws.
    vuderuui::detail::renderer_side_state().renderer = nullptr;
    vuderuui::detail::renderer_side_state().started = false;
    deinit_ui();
}

}  // namespace

VE64::RenderHooks ui_render_hooks() { return VE64::RenderHooks(&init_hook, &draw_hook, &deinit_hook, &wanted_hook); }

bool ui_drawn_by_renderer() { return vuderuui::detail::renderer_side_state().started.load(); }

}  // namespace vuderuui::renderer
