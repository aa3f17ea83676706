#pragma once
// What the mod loader needs of the layers above the runtime, set by the runtime's
// start (services/) before any mod code runs: the error report and the fatal exit
// of the OS emulation, and the save file of the running game. Null members fall
// back to plain forms (standard error; ending the process; no save file).

#include <cstdint>
#include <filesystem>
#include <string>

namespace vuderu::mods {

struct ModRuntimeHooks {
    void (*report_error)(const std::string& message) = nullptr;
    // Ends the process (never returns), naming where: file, line, function, status.
    void (*fatal_exit)(const char* file, int line, const char* function, int status) = nullptr;
    // Switches the save file to saves/<folder>/<name>.bin.
    void (*change_save_file)(const std::filesystem::path& folder, const std::string& name) = nullptr;
    std::filesystem::path (*get_save_file_path)() = nullptr;
    // What translated code calls for a branch to itself (the OS emulation's
    // pause_self); null: such code is refused when it is translated.
    void (*pause_self)(uint8_t* rdram) = nullptr;
};

void set_mod_runtime_hooks(const ModRuntimeHooks& hooks);
const ModRuntimeHooks& mod_runtime_hooks();

// Reports `message` through the hook, then ends the process with status 1,
// naming `file`, `line` and `function`.
[[noreturn]] void mod_fatal_error(const std::string& message, const char* file, int line, const char* function);

}  // namespace vuderu::mods

#define VUDERU_MOD_FATAL(message) ::vuderu::mods::mod_fatal_error((message), __FILE__, __LINE__, __func__)
