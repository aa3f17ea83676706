#pragma once
// The one owner of the runtime's records of a run: the registered games, the
// current game and its status, what the start record hands the runtime (the
// project version, the RSP microcode choice, the mod loader's hooks), the RSP
// task runner's microcode data loader, the save type, the ROM image, the stored
// dumps found valid and the copies checked last, the exports to mod code, the
// runtime heap and the settings folder.
// The program's run sequence creates one and installs it for the run; a test
// installs a fresh one to start clean.
//
// Not members: the exit actions (a fatal exit may run them from a crash signal
// or while static objects are torn down, runtime/exit_actions.cpp), the
// fatal-error report (installed before the run sequence starts), the address
// lookup's table with the section and patch tables that fill it and its miss
// report (the lookup is the hottest call generated code makes; it stays one
// table away), the mod registry with the loaded mods' hook slots and event
// callbacks (runtime/mods/mod_registry.h), and the configuration tabs (created
// once per process; the menus hold on to them). Nor the file fault hook
// (safe_file.cpp: the one seam tests use to make a file fail, for every store,
// those of the configuration tabs among them).

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/installed_owner.h"
#include "rsp/ucode_data_loader.h"
#include "runtime/dump_import_state.h"
#include "runtime/game_registry_state.h"
#include "runtime/heap.h"
#include "runtime/mod_exports_state.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/rsp_tasks.h"
#include "runtime/version_number.h"

namespace vuderu {

class RuntimeSystem {
public:
    RuntimeSystem() = default;
    RuntimeSystem(const RuntimeSystem&) = delete;
    RuntimeSystem& operator=(const RuntimeSystem&) = delete;

    detail::GameRegistryState games;

    std::mutex project_mutex;
    VersionNumber project_version;

    RspMicrocodeChooser rsp_microcode_chooser = nullptr;
    rsp::UcodeDataLoader ucode_data;  // the SP task thread's alone: only it runs tasks

    std::atomic<int32_t> save_type{0};
    std::vector<uint8_t> rom;

    std::mutex valid_dumps_mutex;
    std::set<std::string> valid_dumps;  // ids of the games whose stored dump checked out
    detail::DumpImportState dump_import;

    detail::ModExportsState mod_exports;
    mods::ModRuntimeHooks mod_runtime_hooks;
    std::atomic<uint32_t> heap_offset{0};  // of the runtime heap, from the start of RDRAM
    std::atomic<VuderuHeap*> heap{nullptr};

    std::mutex config_path_mutex;
    std::filesystem::path config_path;  // the settings folder (config_path.h)
};

// The installed owner. The runtime's records are read from the game's threads
// (generated code and the SDK replacements carry only RDRAM and a register
// context), from the SP task thread and the Game Start Thread, and by the
// menus and the port's callbacks; none of them can be handed an object, so they
// find the owner here. Until one is installed (test programs that never install
// one, code before or after a run) a process-wide owner stands in.
inline RuntimeSystem& runtime_system() { return cvowner::InstalledOwner<RuntimeSystem>::current(); }

// Installs an owner for its lifetime and puts back the one before. Every
// thread that uses the owner must be done before it goes.
using InstalledRuntimeSystem = cvowner::InstalledOwner<RuntimeSystem>;

}  // namespace vuderu
