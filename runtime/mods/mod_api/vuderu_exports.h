/* The runtime's functions a mod's C code may call, declared from the runtime's own
 * listing (runtime_exports.def beside this file). A mod that calls one lists it
 * among its imports from "*" in the packer's mod.json. Compile with this folder on
 * the include path (cv_add_mod puts it there):
 *   #include "vuderu_exports.h"
 * Strings the runtime returns are blocks of the runtime heap: free them with
 * vuderu_free_config_string (or vuderu_free). vuderu_get_mod_version writes the
 * three parts of the mod's version through its pointers; vuderu_is_dependency_met
 * gives 0 when the dependency is met, 1 when the mod does not declare it, 2 when it
 * is not loaded and 3 when the loaded one is older than required. The
 * vuderuhook_get_return_ accessors give, inside a hook at a function's return, the
 * value that function is about to return. */
#ifndef VUDERU_EXPORTS_H
#define VUDERU_EXPORTS_H

#define RUNTIME_EXPORT(group, kind, name, result, parameters) extern result name parameters;
#include "runtime_exports.def"
#undef RUNTIME_EXPORT

#endif
