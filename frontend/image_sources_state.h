#pragma once
// The images handed to the menus as bytes (image_sources.cpp), by their source
// name, and who hears of a release.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vuderuui::detail {

struct ImageSources {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const std::vector<uint8_t>>> images;
    std::function<void(const std::string&)> release_observer;
};

}  // namespace vuderuui::detail
