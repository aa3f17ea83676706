// The application's inspector, which the editor provides: F1 opens and closes
// it, and while it is open the window's events go to it first.
#include <filesystem>

#include "common/log.h"
#include "renderer/app/application.h"
#include "renderer/frame/present_queue.h"
#include "renderer/presets/inspector.h"

namespace VE64 {

bool Application::inspectorTakesEvent(SDL_Event* event) {
    std::lock_guard lock(presentQueue->inspectorMutex);
    Inspector* inspector = presentedInspector(*presentQueue);
    return inspector != nullptr && inspector->processSDLEvent(event);
}

void Application::toggleInspector() {
    std::lock_guard lock(presentQueue->inspectorMutex);
    if (presentQueue->inspector == nullptr) {
        auto inspector = std::make_unique<Inspector>();
        // A failed set-up (said once by the overlay) leaves no overlay.
        if (!inspector->setup(device.get(), swapChain.get(), chosenGraphicsAPI,
                              appWindow != nullptr ? appWindow->window() : nullptr))
            return;
        if (!paths.isEmpty()) {
            // The layout file goes into the user folder, made here when nothing made it yet.
            try {
                createUserDirectories(paths);
            } catch (const std::filesystem::filesystem_error& error) {
                cvlog::log(cvlog::Renderer, "inspector: the user folder could not be made (%s).", error.what());
            }
            inspector->setIniPath(paths.imguiPath);
        }
        presentQueue->inspector = std::move(inspector);
        inspectorOpened = true;
    } else {
        presentQueue->inspector.reset();
    }
}

}  // namespace VE64
