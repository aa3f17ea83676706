#pragma once
// The menus' benchmarks lay text out in DejaVu Sans, regular and bold, loaded
// once per program.
#include "frontend/engine/font.h"

namespace benchfrontend {

inline void load_menu_fonts() {
    static const bool loaded = [] {
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        return true;
    }();
    (void)loaded;
}

}  // namespace benchfrontend
