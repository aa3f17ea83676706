// Stored pictures of menus drawn by the document engine's CPU rasteriser:
// compared with golden/<name>.png, or written anew with CV_UPDATE_GOLDEN=1.
#pragma once

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/engine/cpu_render_interface.h"
#include "frontend/engine/font.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/widgets/element_color.h"

namespace widgettest {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

inline bool read_png(const std::string& path, Picture& out) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
    if (!data) return false;
    out.rgba.assign(data, data + static_cast<size_t>(out.width) * out.height * 4);
    stbi_image_free(data);
    return true;
}

inline bool write_png(const std::string& path, const docengine::CpuRenderInterface& raster) {
    return stbi_write_png(path.c_str(), raster.width(), raster.height(), 4, raster.pixels().data(),
                          raster.width() * 4) != 0;
}

// Compares what `raster` holds with the stored picture <dir>/<name>.png. Small
// differences of anti-aliased edges are allowed; a shifted or recoloured
// widget is not. A failing picture is written to the test folder.
inline void compare_with_golden(const docengine::CpuRenderInterface& raster, const char* dir,
                                const std::string& name) {
    std::string path = dir;
    path.append("/").append(name).append(".png");
    if (const char* update = std::getenv("CV_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        ASSERT_TRUE(write_png(path, raster));
        return;
    }
    const int w = raster.width();
    const int h = raster.height();
    Picture golden;
    ASSERT_TRUE(read_png(path, golden)) << path << " is missing; run with CV_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden.width, w);
    ASSERT_EQ(golden.height, h);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            docengine::Colourb got = raster.GetPixel(x, y);
            const uint8_t* want = &golden.rgba[(static_cast<size_t>(y) * w + x) * 4];
            if (std::abs(got.red - want[0]) > 24 || std::abs(got.green - want[1]) > 24 ||
                std::abs(got.blue - want[2]) > 24)
                ++differing;
        }
    EXPECT_LE(differing, w * h / 500) << name << ": " << differing << " pixels differ";
    if (differing > w * h / 500) write_png(::testing::TempDir() + name + "-actual.png", raster);
}

// Makes the menus draw into `raster` at its size for a picture of `context`: in
// the menus' font (Lato), with the colour element, the menus' assets from
// `assets` and a plain body style. Fails the test when the font is missing.
inline void prepare_picture(vuderuui::ContextId context, docengine::CpuRenderInterface& raster,
                            const std::string& assets) {
    static bool fonts = [] {
        bool regular = docengine::LoadFontFace("/usr/share/fonts/truetype/lato/Lato-Regular.ttf");
        bool bold = docengine::LoadFontFace("/usr/share/fonts/truetype/lato/Lato-Bold.ttf");
        return regular && bold;
    }();
    ASSERT_TRUE(fonts) << "the menus' font is missing: install fonts-lato (tools/packages.d/frontend.txt)";
    vuderuui::register_color_element();
    vuderuui::ui_document_context().SetDimensions({raster.width(), raster.height()});
    vuderuui::ui_document_context().SetRenderInterface(&raster);
    docengine::ElementDocument* document = context.get_document();
    document->SetSourceURL(assets + "/");
    auto sheet = std::make_shared<docengine::StyleSheet>();
    sheet->Parse("body { font-family: Lato; color: #f2f2f2; font-size: 20dp; }", "test");
    document->SetStyleSheet(sheet);
}

}  // namespace widgettest
