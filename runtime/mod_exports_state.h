#pragma once
// The functions and event names the program exports to mod code, a member of
// the runtime's owner.

#include <cstddef>
#include <string>
#include <unordered_map>

#include "runtime/mod_exports.h"

namespace vuderu::detail {

struct ModExportsState {
    std::unordered_map<std::string, vuderu_func*> functions;
    std::unordered_map<std::string, vuderu_func_with_mod_index*> functions_with_mod_index;
    std::unordered_map<std::string, size_t> events;
};

}  // namespace vuderu::detail
