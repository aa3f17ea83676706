#pragma once
// The runtime's replacements of the listing (sdk_replaced.def) as rows of
// {address, host function, name}, for programs without the port (its table,
// `runtime_function_table`, holds these rows and its own).
#include "game/sdk/sdk_replaced.h"
#include "runtime/os_get_mem_size.h"
#include "runtime/overlays.h"
#include "services/sdk_replacements.h"

namespace game::sdk {

#define REPLACED(vram, name, func) ::vuderu::SdkReplacement{vram, &::func, #name},
#define PORT_REPLACED(...)
inline constexpr ::vuderu::SdkReplacement kRuntimeReplacements[] = {
#include "game/sdk/sdk_replaced.def"
};
#undef REPLACED
#undef PORT_REPLACED

// Maps each runtime replacement at its address.
inline void register_runtime_replacements() {
    for (const ::vuderu::SdkReplacement& row : kRuntimeReplacements)
        ::vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
}

}  // namespace game::sdk
