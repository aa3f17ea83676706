#pragma once
// Mod packages made by the tests: C compiled for the VR4300 by the MIPS cross
// toolchain, linked and packed as `cv_add_mod` does, then written as a zip
// package with its "mod.json" (deflated or zstd entries) or as a folder.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modcompiler/decode/context.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"

namespace cvtest {

// True when mips-linux-gnu-gcc and -ld are on PATH.
bool have_mips_toolchain();

// The packer's description (JSON) of a mod that exports `names`.
std::string exports_description(const std::vector<std::string>& names);

// Links the compiled `object` against `description` into `elf` and packs it, as
// `cv_add_mod` does. False with the reason in `error`.
bool pack_object(const std::filesystem::path& object, const N64Vuderu::pack::ModDescription& description,
                 const std::filesystem::path& elf, N64Vuderu::pack::PackedMod& packed, std::string& error);

struct ModCode {
    std::vector<uint8_t> symbols;  // mod_syms.bin
    std::vector<uint8_t> binary;   // mod_binary.bin
};

// Compiles `source` with the mod flags in `dir` (with the runtime's exports'
// header, "vuderu_exports.h", on the include path), links and packs it against the
// description (the packer's JSON). `edit`, when given, changes the packed context
// before the symbol file is written. False with the reason in `error`.
bool build_mod_code(const std::string& source, const std::string& description, const std::filesystem::path& dir,
                    ModCode& out, std::string& error,
                    const std::function<void(N64Vuderu::Context&)>& edit = nullptr);

struct PackageFile {
    std::string name;
    std::string data;
};

// A zip package at `path` with "mod.json", the code's two files (when they are not
// empty) and `extra` files; zstd entries when `zstd`, else deflated.
void write_mod_package(const std::filesystem::path& path, const std::string& manifest, const ModCode& code,
                       bool zstd = false, const std::vector<PackageFile>& extra = {});

// A manifest for game "g" with the given id, version and dependencies ("id" or
// "id:1.2.3"); `extra_json` is spliced into the object (", \"key\": ..." form).
std::string mod_manifest(const std::string& id, const std::vector<std::string>& dependencies = {},
                         const std::vector<std::string>& optional_dependencies = {},
                         const std::string& extra_json = "");

}  // namespace cvtest
