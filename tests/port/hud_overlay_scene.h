#pragma once
// The synthetic HUD scene as the overlay's program tests run it: its texture
// rectangle classed "right", so that it stands at the right edge of a 16:9
// virtual screen clear of the overlay's windows, the HUD inspector's window
// placed below the Game editor's right half by a layout from an earlier session.
#include <cstdint>
#include <filesystem>
#include <string>

#include "port/hud/hud_keys.h"
#include "tests/port/program_run.h"
#include "tests/port/screen_probes.h"
#include "tests/port/synthetic_game.h"
#include "tests/support/rdram_fixture.h"

namespace cvtest {

inline constexpr int kWideScreenWidth = 640, kWideScreenHeight = 360;
inline constexpr const char* kWideGraphicsSettings =
    R"({"ar_option": "Expand", "hr_option": "Expand", "msaa_option": "None", "wm_option": "Fullscreen"})";

// CV_TEST_HUD_OVERRIDE's value that classes the texture rectangle "right".
inline std::string hud_texture_right_override() {
    RdramFixture ram;
    for (uint32_t i = 0; i < 128; i += 4)
        vuderu::store_u32(ram.rdram(), kHudTextureImage + i, kTextureTexel * 0x10001u);
    return cv::hud::make_tex_key(ram.rdram(), kHudTextureImage, kHudTextureImage & 0x7FFFFF) + "=right@0";
}

// The overlay's layout file in the renderer's user folder, with the HUD window
// at (300, 250), 280 x 100; returns its path.
inline std::filesystem::path write_hud_window_layout(const std::filesystem::path& settings) {
    const std::filesystem::path layout = settings.parent_path().parent_path() / "data/ve64/ve64-imgui.ini";
    std::filesystem::create_directories(layout.parent_path());
    write_file(layout, "[Window][Corvanthellis HUD]\nPos=300,250\nSize=280,100\nCollapsed=0\n\n");
    return layout;
}

// The middle of the texture rectangle on the wide screen, expecting `rgb`.
inline ScreenProbe hud_texture_probe(uint32_t rgb) {
    const int x = kWideScreenWidth + ((kHudTextureRect[0] + kHudTextureRect[2]) / 2 - 320) * 3 / 2;
    const int y = (kHudTextureRect[1] + kHudTextureRect[3]) / 2 * 3 / 2;
    return {x, y, rgb};
}

}  // namespace cvtest
