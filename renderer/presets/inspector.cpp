#include "renderer/presets/inspector.h"

#include "common/log.h"

namespace VE64 {

Inspector::Inspector() = default;

Inspector::~Inspector() { cvlog::log(cvlog::Renderer, "inspector closed"); }

void Inspector::setup(rhi::RenderDevice*, rhi::RenderSwapChain*, UserConfiguration::GraphicsAPI, SDL_Window* window) {
    window_ = window;
    cvlog::log(cvlog::Renderer, "inspector opened");
}

bool Inspector::sdlEventFilter(SDL_Event*) { return false; }

void Inspector::draw(rhi::RenderCommandList*) { ++drawCount_; }

}  // namespace VE64
