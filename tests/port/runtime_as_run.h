#pragma once
// The runtime as the game runs it: the section tables registered, the boot
// segment and the main segment mapped from their sections, the cache routines
// the loaders call answered, and the file loader wrapped by the port's file map.
#include <mutex>

#include "game/boot_section.h"
#include "game/main_section.h"
#include "port/code_file_sections.h"
#include "port/file_loader_hooks.h"
#include "runtime/function_map.h"
#include "runtime/overlays.h"

namespace porttest {

// The section tables registered afresh, no section loaded.
inline void reset_sections() {
    cv::register_code_sections();
    vuderu::overlays::prepare_sections();
    std::lock_guard lock(cv::loaded_overlays_mutex());
    cv::loaded_overlays().fill(0);
}

inline void map_runtime_as_run() {
    vuderu::overlays::function_map.clear();
    reset_sections();
    vuderu::overlays::load_section(0, static_cast<int32_t>(game::kBootVram));
    cv::on_code_file_loaded(game::kMainFile, game::kMainVram);
    static constexpr vuderu_func* no_op = [](uint8_t*, vuderu_context*) {};
    for (uint32_t vram : {0x80028A90u, 0x800306C0u, 0x80030640u})
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), no_op);
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x8000469Cu), cv::file_load_hook);
}

}  // namespace porttest
