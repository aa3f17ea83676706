#pragma once
// The host functions the runtime exports to mod code, declared and registered
// from one listing (mod_api/runtime_exports.def), which also gives mod authors'
// C header (mod_api/vuderu_exports.h) and docs/MODS.md's table of exports. A
// plain export takes (rdram, context); one with mod index also takes the calling
// mod's index. Arguments come in a0 to a2 of the caller's context and results go
// back in its v0 (v1) or f0. config_exports.h, mod_hooks.h and runtime_heap.h say
// what each group does.

#include <cstddef>
#include <cstdint>

#include "runtime/vuderu_context.h"

#define VUDERU_EXPORT_MOD_INDEX_plain
#define VUDERU_EXPORT_MOD_INDEX_with_mod_index , size_t mod_index
#define RUNTIME_EXPORT(group, kind, name, result, parameters) \
    void name(uint8_t* rdram, vuderu_context* ctx VUDERU_EXPORT_MOD_INDEX_##kind);
#include "runtime/mods/mod_api/runtime_exports.def"
#undef RUNTIME_EXPORT
#undef VUDERU_EXPORT_MOD_INDEX_plain
#undef VUDERU_EXPORT_MOD_INDEX_with_mod_index

namespace vuderu::mods {

// Each registers its group's rows as base exports, in the listing's order. Once
// each, at start, in this order.
void register_runtime_exports();  // "vuderu_alloc", "vuderu_free"
void register_config_exports();   // the ten option, version, save and path exports
void register_hook_exports();     // the eleven "vuderuhook_get_return_" accessors

}  // namespace vuderu::mods
