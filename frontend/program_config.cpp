#include "frontend/program_config.h"

#include <mutex>
#include <optional>
#include <stdexcept>

namespace vuderuui::programconfig {
namespace {
std::mutex g_mutex;
std::optional<std::string> g_name;
std::optional<std::string> g_id;
}  // namespace

void set_program_name(const std::string& name) {
    std::lock_guard lock(g_mutex);
    g_name = name;
}

void set_program_id(const std::string& id) {
    std::lock_guard lock(g_mutex);
    g_id = id;
}

std::string get_program_name() {
    std::lock_guard lock(g_mutex);
    if (!g_name) {
        throw std::runtime_error(
            "Program name has not been set. Run vuderuui::programconfig::set_program_name(...) first.");
    }
    return *g_name;
}

std::string get_program_id() {
    std::lock_guard lock(g_mutex);
    if (!g_id) {
        throw std::runtime_error("Program ID has not been set. Run vuderuui::programconfig::set_program_id(...) first.");
    }
    return *g_id;
}

}  // namespace vuderuui::programconfig
