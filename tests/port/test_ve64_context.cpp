// The renderer context on lavapipe in a real window on a virtual X server: it
// comes up over the program's window with the UI started on its device, draws
// the placeholder frame into RDRAM covering exactly 320 x 240 pixels, takes
// configuration changes as the runtime hands them over and ends with the UI.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "frontend/config_modal.h"
#include "frontend/font_registry.h"
#include "frontend/general_config.h"
#include "frontend/graphics_tab.h"
#include "frontend/program_config.h"
#include "frontend/renderer/ui_render_hooks.h"
#include "frontend/ui_loop.h"
#include "frontend/ui_state.h"
#include "os/renderer_context.h"
#include "port/menus_frame_callbacks.h"
#include "port/ve64_context.h"
#include "renderer/frame/configuration.h"
#include "renderer/display_lists/state/rdp.h"
#include "renderer/display_lists/state/state.h"
#include "runtime/config_path.h"
#include "tests/renderer/rhi/virtual_display.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rdram_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using cv::VE64Context;
using User = VE64::UserConfiguration;

constexpr uint32_t kFrame = 0x100000;
constexpr uint32_t kFrameBytes = 320 * 240 * 2;

uint16_t pixel(uint8_t* rdram, uint32_t offset) {
    uint16_t value;
    std::memcpy(&value, rdram + ((kFrame + offset) ^ 2), 2);
    return value;
}

TEST(VE64Context, OnLavapipeTheWholeLife) {
    if (cvtest::ran_in_fresh_copy()) return;  // the configurations load once per process
    rhitest::VirtualDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no virtual X server";
    ASSERT_TRUE(display.startSDL(SDL_INIT_VIDEO)) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("context", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
    ASSERT_NE(window, nullptr) << SDL_GetError();

    // The menus the UI starts with, and the graphics tab the context reports to,
    // joined to the frame as the program's set-up joins them.
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    vuderuui::config::connect_config_hooks();
    vuderuui::config::create_general_tab({false, false, false}, "General");
    vuderuui::config::create_graphics_tab("Graphics");
    vuderuui::config::finalize();
    cv::set_frame_callbacks(cv::menus_frame_callbacks());
    vuderuui::register_primary_font("LatoLatin-Regular.ttf", "LatoLatin");
    vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
    vuderuui::programconfig::set_program_id("cv");

    n64os::renderer::GraphicsConfig options;
    options.res_option = 0;  // manual, one times the native size
    options.ds_option = 1;
    options.api_option = n64os::renderer::kApiVulkan;
    n64os::renderer::set_graphics_config(options);

    cvtest::RdramFixture ram;
    uint8_t* rdram = ram.rdram();
    std::memset(rdram + kFrame, 0x5A, kFrameBytes + 2 * 320 * 4);
    {
        VE64Context context(rdram, n64os::WindowHandle{window, 0}, 0, true);
        n64os::renderer::RendererContext& base = context;
        if (base.setup_status() == n64os::renderer::kSetupApiInitFailed ||
            base.setup_status() == n64os::renderer::kSetupNoDevice) {
            SDL_DestroyWindow(window);
            SDL_Quit();
            GTEST_SKIP() << "no Vulkan device";
        }
        ASSERT_EQ(base.setup_status(), n64os::renderer::kSetupSuccess);
        ASSERT_TRUE(base.is_ready());
        EXPECT_EQ(base.selected_graphics_api(), n64os::renderer::kApiVulkan);
        EXPECT_TRUE(vuderuui::renderer::ui_drawn_by_renderer()) << "the init hook started the menus on the device";
        EXPECT_TRUE(vuderuui::has_ui_state());
        const int level = cv::get_max_msaa_level();
        EXPECT_GE(level, 0);
        EXPECT_LE(level, 3);

        // The graphics tab heard what the device draws: 2X needs two samples on both
        // targets and programmable sample locations.
        VE64::Application& device_app = *context.application();
        const uint32_t counts = device_app.device->getSampleCountsSupported(rhi::RenderFormat::R8G8B8A8_UNORM) &
                                device_app.device->getSampleCountsSupported(rhi::RenderFormat::D32_FLOAT);
        const bool two_x = device_app.device->getCapabilities().sampleLocations && (counts & 2u) != 0;
        vuderu::config::Config& graphics = vuderuui::config::get_graphics_config();
        const size_t msaa = graphics.get_config_schema().option_index.at("msaa_option");
        EXPECT_EQ(graphics.is_enum_choice_disabled(msaa, 1), !two_x);

        // The placeholder: the fill colour over exactly the 320 x 240 frame.
        VE64::Application& app = *context.application();
        app.state->rdp()->setFillColor(0xF801F801);
        base.submit_placeholder_frame(kFrame);
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (pixel(rdram, kFrameBytes - 2) != 0xF801 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(pixel(rdram, 0), 0xF801);
        EXPECT_EQ(pixel(rdram, 319 * 2), 0xF801) << "the last column";
        EXPECT_EQ(pixel(rdram, kFrameBytes - 2), 0xF801) << "the last pixel of row 239";
        EXPECT_EQ(pixel(rdram, kFrameBytes), 0x5A5A) << "row 240 is not the frame's";

        // Configuration changes as the runtime hands them over.
        EXPECT_FALSE(base.apply_graphics_config(options, options));
        n64os::renderer::GraphicsConfig hud = options;
        hud.hr_option = 1;
        EXPECT_TRUE(base.apply_graphics_config(options, hud));
        EXPECT_EQ(app.userConfig.extAspectRatio, User::AspectRatio::Manual);
        n64os::renderer::GraphicsConfig scaled = hud;
        scaled.ds_option = 2;
        EXPECT_TRUE(base.apply_graphics_config(hud, scaled));
        EXPECT_EQ(app.userConfig.resolutionMultiplier, 2.0);
        EXPECT_EQ(base.render_scale(), 2.0f);
        base.request_immediate_present();
        EXPECT_EQ(app.enhancementConfig.presentation.mode,
                  VE64::EnhancementConfiguration::PresentationMode::PresentEarly);

        base.stop();
        EXPECT_FALSE(vuderuui::renderer::ui_drawn_by_renderer()) << "the deinit hook ended the menus";
        EXPECT_FALSE(vuderuui::has_ui_state());
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace
