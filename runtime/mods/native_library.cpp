/*
 * Opens native mod libraries, checks their API version and collects the host functions they
 * export. A mod's load goes from the name check through opening and the version check to symbol
 * lookup, and stops at the first error with the culprit in error_param. The opened handles are
 * kept in the mod, because the collected function pointers point into those libraries.
 */
#include "runtime/mods/native_library.h"

#include "runtime/mods/mod_registry.h"

#include <dlfcn.h>
#include <link.h>

namespace vuderu::mods {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& path) {
    // dlopen searches the system's library folders for a name without a slash; an absolute path
    // names exactly one file.
    const std::filesystem::path absolute = std::filesystem::absolute(path);
    native_handle = dlopen(absolute.c_str(), native_library_open_flags());
    if (!native_handle) return;
    if (const auto* version = static_cast<const int32_t*>(get_symbol("vuderu_api_version")))
        api_version = *version;
}

DynamicLibrary::~DynamicLibrary() {
    if (native_handle) dlclose(native_handle);
}

void* DynamicLibrary::get_symbol(const char* name) const {
    return native_handle ? dlsym(native_handle, name) : nullptr;
}

size_t exported_object_size(const void* address) {
    Dl_info info{};
    void* entry = nullptr;
    if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return 0;
    // dladdr1 finds the symbol that covers or precedes an address, so an address inside an object
    // would otherwise be given that object's full size.
    if (info.dli_saddr != address) return 0;  // not the start of an exported object
    return static_cast<const ElfW(Sym)*>(entry)->st_size;
}

CodeModLoadError validate_api_version(int32_t api_version, std::string& error_param) {
    if (api_version == kModApiVersion) return CodeModLoadError::Good;
    // -1 is what DynamicLibrary leaves in place when the version symbol is absent, so error_param
    // stays empty here and the caller can tell the two failures apart.
    if (api_version == -1) return CodeModLoadError::MissingApiVersion;
    error_param = std::to_string(api_version);
    return CodeModLoadError::UnsupportedApiVersion;
}

std::filesystem::path offline_library_path(const std::filesystem::path& package_path) {
    std::filesystem::path library = package_path;
    library.replace_extension(".so");
    return library;
}

bool is_plain_library_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // A NUL inside the name would cut the path short when it is passed on as a C string.
    return name.find('\0') == std::string::npos;
}

CodeModLoadError OpenedMod::load_native_library(const NativeLibraryManifest& library, std::string& error_param) {
    const std::string file_name = library.name + ".so";
    if (!is_plain_library_name(library.name)) {
        error_param = file_name;
        return CodeModLoadError::FailedToLoadLibrary;
    }
    const std::filesystem::path path = manifest.mod_root_path.parent_path() / file_name;
    // Stored before any check, so a library that fails below stays open until the mod's handle
    // list lets go of it.
    DynamicLibrary& lib = *native_library_handles.emplace_back(std::make_unique<DynamicLibrary>(path));
    if (!lib.loaded()) {
        error_param = file_name;
        return CodeModLoadError::FailedToLoadLibrary;
    }
    std::string version_text;
    if (const CodeModLoadError check = validate_api_version(lib.api_version, version_text);
        check != CodeModLoadError::Good) {
        // A library "foo" with version 2 reports "foo.so:2"; one without a version reports just
        // "foo.so".
        error_param = version_text.empty() ? file_name : file_name + ":" + version_text;
        return check;
    }
    // The map holds the exports of every listed library of the mod.
    for (const std::string& name : library.exports) {
        // Also catches a name listed twice by the same library. Exports added before the failure
        // remain in the map.
        if (native_exports_by_name.contains(name)) {
            error_param = name;
            return CodeModLoadError::DuplicateExports;
        }
        void* symbol = lib.get_symbol(name.c_str());
        if (!symbol) {
            error_param = library.name + ":" + name;
            return CodeModLoadError::FailedToFindNativeExport;
        }
        native_exports_by_name.emplace(name, reinterpret_cast<vuderu_func*>(symbol));
    }
    return CodeModLoadError::Good;
}

}  // namespace vuderu::mods
