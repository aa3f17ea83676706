#pragma once
// A configuration store with one option of each kind, for the file tests.
#include "runtime/config.h"

namespace cvtest {

inline vuderu::config::Config make_graphics_store(bool pending = true) {
    vuderu::config::Config c("Graphics", "graphics", pending);
    c.add_enum_option("wm_option", "Window mode", "", {{0, "Windowed"}, {1, "Fullscreen"}}, 0);
    c.add_number_option("scale", "Scale", "", 0, 100, 1, 0, false, 50);
    c.add_number_option("gamma", "Gamma", "", 0, 4, 0.1, 1, false, 1.5);
    c.add_string_option("title", "Title", "", "plain");
    c.add_bool_option("vsync", "VSync", "", true);
    return c;
}

}  // namespace cvtest
