#pragma once
// The developer overlay over the presented frame, in its least form: it can be
// opened and closed (F1 in developer mode), keeps the path of its layout file
// and counts the frames it was drawn over, but draws no window of its own yet
// and consumes no input. The present queue owns it and calls it under its
// inspector lock.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>

#include "renderer/frame/configuration.h"
#include "renderer/rhi/render_interface.h"

namespace VE64 {

class Inspector {
public:
    Inspector();
    ~Inspector();
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    void setup(rhi::RenderDevice* device, rhi::RenderSwapChain* swapChain, UserConfiguration::GraphicsAPI graphicsAPI,
               SDL_Window* window);
    // The overlay's layout file ("ve64-imgui.ini" in the user folder).
    void setIniPath(const std::filesystem::path& path) { iniPath_ = path; }
    const std::filesystem::path& iniPath() const { return iniPath_; }
    // True when the overlay consumed the event (never, while it has no windows).
    bool sdlEventFilter(SDL_Event* event);
    // On the present thread, after the user-interface hook, into the open list.
    void draw(rhi::RenderCommandList* commandList);
    uint64_t drawCount() const { return drawCount_; }

private:
    std::filesystem::path iniPath_;
    SDL_Window* window_ = nullptr;
    uint64_t drawCount_ = 0;
};

}  // namespace VE64
