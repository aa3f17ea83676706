/*
 * Keeps encoded images in a map by source name, shared through frontend_system() and guarded by
 * one mutex. Lookups hand out a shared_ptr, so bytes found under a name outlive its release or
 * replacement.
 */
#include "frontend/image_sources.h"

#include <mutex>

#include "frontend/frontend_system.h"

namespace vuderuui {
namespace {

detail::ImageSources& sources() { return frontend_system().images; }

}  // namespace

void queue_image_from_bytes(const std::string& src, std::vector<uint8_t> bytes) {
    auto shared = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    std::lock_guard lock(sources().mutex);
    sources().images[src] = std::move(shared);
}

void release_image(const std::string& src) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(sources().mutex);
        observer = sources().release_observer;
    }
    // Runs with the mutex released, so the observer may call find_queued_image and still get the
    // bytes. std::mutex is not recursive, so such a call under the lock would not work. The name
    // is erased only afterwards.
    if (observer) observer(src);
    std::lock_guard lock(sources().mutex);
    sources().images.erase(src);
}

std::shared_ptr<const std::vector<uint8_t>> find_queued_image(const std::string& src) {
    std::lock_guard lock(sources().mutex);
    auto it = sources().images.find(src);
    return it == sources().images.end() ? nullptr : it->second;
}

bool is_image_queued(const std::string& src) { return find_queued_image(src) != nullptr; }

std::vector<std::string> queued_image_names() {
    std::lock_guard lock(sources().mutex);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : sources().images) names.push_back(name);
    return names;
}

void set_image_release_observer(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(sources().mutex);
    sources().release_observer = std::move(observer);
}

}  // namespace vuderuui
