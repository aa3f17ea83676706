/*
 * Keeps the program's name and id in the frontend's shared program state, where one mutex guards
 * both. A setter replaces the earlier value, and a getter returns a copy made under the lock, so a
 * later set does not change a string already handed out.
 */
#include "frontend/program_config.h"
#include "frontend/frontend_system.h"

#include <mutex>
#include <optional>
#include <stdexcept>

namespace vuderuui::programconfig {
namespace {
}  // namespace

void set_program_name(const std::string& name) {
    std::lock_guard lock(detail::program_state().mutex);
    detail::program_state().name = name;
}

void set_program_id(const std::string& id) {
    std::lock_guard lock(detail::program_state().mutex);
    detail::program_state().id = id;
}

std::string get_program_name() {
    std::lock_guard lock(detail::program_state().mutex);
    // Tests for a missing value, not an empty one: a name set to "" is returned as it is.
    if (!detail::program_state().name) {
        throw std::runtime_error(
            "Program name has not been set. Run vuderuui::programconfig::set_program_name(...) first.");
    }
    return *detail::program_state().name;
}

std::string get_program_id() {
    std::lock_guard lock(detail::program_state().mutex);
    if (!detail::program_state().id) {
        throw std::runtime_error("Program ID has not been set. Run vuderuui::programconfig::set_program_id(...) first.");
    }
    return *detail::program_state().id;
}

}  // namespace vuderuui::programconfig
