/*
 * Turns the export listing into a constant table and registers its rows with the runtime one group
 * at a time. Each public function picks a group, and register_group walks the whole table in
 * listing order, choosing the registration call by which function pointer is set.
 */
#include "runtime/mods/runtime_exports.h"

#include "runtime/mod_exports.h"

namespace vuderu::mods {
namespace {

enum class ExportGroup { heap, config, hook };

struct ExportRow {
    const char* name;
    ExportGroup group;
    vuderu_func* plain;                         // null for an export with mod index
    vuderu_func_with_mod_index* with_mod_index;  // null for a plain one
};

// Each macro expands to two initialisers, matching the order of the plain and with_mod_index
// fields. A plain row thus becomes {"name", group, name, nullptr}, so exactly one pointer is set.
#define VUDERU_EXPORT_FUNCTIONS_plain(name) name, nullptr
#define VUDERU_EXPORT_FUNCTIONS_with_mod_index(name) nullptr, name
#define RUNTIME_EXPORT(group, kind, name, result, parameters) \
    {#name, ExportGroup::group, VUDERU_EXPORT_FUNCTIONS_##kind(name)},
constexpr ExportRow kExports[] = {
#include "runtime/mods/mod_api/runtime_exports.def"
};
#undef RUNTIME_EXPORT
#undef VUDERU_EXPORT_FUNCTIONS_plain
#undef VUDERU_EXPORT_FUNCTIONS_with_mod_index

void register_group(ExportGroup group) {
    for (const ExportRow& row : kExports) {
        if (row.group != group) continue;
        if (row.plain != nullptr) {
            register_base_export(row.name, row.plain);
        } else {
            register_base_export_with_mod_index(row.name, row.with_mod_index);
        }
    }
}

}  // namespace

void register_runtime_exports() { register_group(ExportGroup::heap); }
void register_config_exports() { register_group(ExportGroup::config); }
void register_hook_exports() { register_group(ExportGroup::hook); }

}  // namespace vuderu::mods
