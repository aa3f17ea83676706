/*
 * Hands a list of pack paths from one thread to another through a single locked instance.
 */
#include "renderer/textures/port_texture_packs.h"

#include <mutex>

namespace VE64 {
namespace {

struct PortTexturePacks {
    std::mutex mutex;
    std::vector<std::string> paths;
    bool changed = false;
};

PortTexturePacks& packs() {
    static PortTexturePacks instance;
    return instance;
}

}  // namespace

void setPortTexturePacks(std::vector<std::string> paths) {
    PortTexturePacks& p = packs();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.paths = std::move(paths);
    // Set even when the list is the same as before. Two calls between takes leave only the second
    // list to be seen.
    p.changed = true;
}

bool takePortTexturePacks(std::vector<std::string>& paths) {
    PortTexturePacks& p = packs();
    std::lock_guard<std::mutex> lock(p.mutex);
    // `paths` is left untouched here.
    if (!p.changed) return false;
    paths = p.paths;
    p.changed = false;
    return true;
}

}  // namespace VE64
