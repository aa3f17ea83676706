#pragma once
// Native mod libraries (".so" files): the offline library that holds a whole
// mod's code ("<name>.offline.so" beside an "<name>.offline.nrm" package), and
// the libraries a manifest lists ("<name>.so" beside the mod), which provide host
// functions that mod code imports by name. Every one exports the 32-bit
// "vuderu_api_version", which must be 1.
//
// Libraries are opened by absolute path with their own symbols bound first
// (RTLD_DEEPBIND): a library's "section_addresses" or "get_function" is its own,
// never the program's. The loader cannot search a library's folder for the
// libraries it needs: mod authors link theirs with -Wl,-rpath,'$ORIGIN'.
// A build with AddressSanitizer or ThreadSanitizer opens them without
// RTLD_DEEPBIND, which those runtimes refuse (a deep-bound library would call
// the C library's functions past their interceptors); a library linked with
// -Bsymbolic binds its own symbols first there too.

#include "runtime/mods/mod_errors.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vuderu::mods {

constexpr int32_t kModApiVersion = 1;

// The flags a native mod library is opened with (dlopen), as above.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kNativeLibrariesDeepBound = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool kNativeLibrariesDeepBound = false;
#else
inline constexpr bool kNativeLibrariesDeepBound = true;
#endif
#else
inline constexpr bool kNativeLibrariesDeepBound = true;
#endif
inline int native_library_open_flags() {
    return RTLD_NOW | RTLD_LOCAL | (kNativeLibrariesDeepBound ? RTLD_DEEPBIND : 0);
}

class DynamicLibrary {
public:
    // Opens the library at `path` made absolute (a failure of that throws
    // std::filesystem::filesystem_error); api_version is -1 without the export.
    explicit DynamicLibrary(const std::filesystem::path& path);
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    bool loaded() const { return native_handle != nullptr; }
    // The address of an exported symbol, or null.
    void* get_symbol(const char* name) const;

    void* native_handle = nullptr;
    int32_t api_version = -1;
};

// Good for kModApiVersion; MissingApiVersion for -1; otherwise UnsupportedApiVersion
// with the version in decimal in `error_param`.
CodeModLoadError validate_api_version(int32_t api_version, std::string& error_param);

// "<package without .nrm>.so" beside an offline package ("x.offline.nrm" -> "x.offline.so").
std::filesystem::path offline_library_path(const std::filesystem::path& package_path);

// The size in bytes of the exported object that starts at `address` (from its
// symbol's ELF size), or 0 when no exported symbol starts there.
size_t exported_object_size(const void* address);

// A listed library's name is a plain file name: no folder part, not "." or "..".
bool is_plain_library_name(const std::string& name);

}  // namespace vuderu::mods
