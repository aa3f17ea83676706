#pragma once
// How a host function of mod code is handed around: a value that holds one
// function of the one routine signature. Take it out with std::get, which throws
// std::bad_variant_access on a value that was never given a function.

#include <variant>

#include "runtime/vuderu_context.h"

namespace vuderu::mods {

using GenericFunction = std::variant<vuderu_func*>;

// The function a value holds; one holding a null pointer throws std::bad_variant_access.
vuderu_func* function_of(const GenericFunction& function);

}  // namespace vuderu::mods
