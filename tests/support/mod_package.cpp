/*
 * Turns C source into mod code and wraps that code into a zip package. build_mod_code compiles the
 * source, parses the packer's description and lets pack_object link and pack the result, stopping
 * at the first step that fails. The ModCode it fills goes to write_mod_package together with a
 * manifest, such as one from mod_manifest. The JSON here is joined as plain text without escaping,
 * so names and ids must not contain quotes or backslashes.
 */
#include "tests/support/mod_package.h"

#include "modcompiler/decode/mod_symbols.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_writer.h"

namespace cvtest {

bool have_mips_toolchain() { return find_tool("mips-linux-gnu-gcc") && find_tool("mips-linux-gnu-ld"); }

std::string exports_description(const std::vector<std::string>& names) {
    std::string json = "{\"exports\": [";
    // A trailing '[' marks the first name, which takes no comma: "a" and "b" give {"exports":
    // ["a", "b"]}.
    for (const std::string& name : names) json += (json.back() == '[' ? "\"" : ", \"") + name + "\"";
    return json + "]}";
}

bool pack_object(const std::filesystem::path& object, const N64Vuderu::pack::ModDescription& description,
                 const std::filesystem::path& elf, N64Vuderu::pack::PackedMod& packed, std::string& error) {
    // The description is needed twice: here for the linker's symbol options, then again by
    // pack_mod on the linked bytes.
    if (!link_mod(object, N64Vuderu::pack::linker_defsyms(description), elf, error)) return false;
    const std::string bytes = read_file(elf);
    return N64Vuderu::pack::pack_mod(std::vector<uint8_t>(bytes.begin(), bytes.end()), description, packed, error);
}

// The intermediate files mod.c, mod.o and mod.elf stay in `dir` under fixed names, so builds that
// share a folder overwrite each other's files. `out` is untouched until packing has succeeded.
bool build_mod_code(const std::string& source, const std::string& description, const std::filesystem::path& dir,
                    ModCode& out, std::string& error, const std::function<void(N64Vuderu::Context&)>& edit) {
    std::filesystem::create_directories(dir);
    write_file(dir / "mod.c", source);
    // Mod code finds the runtime's exports declared where cv_add_mod points it.
    const std::vector<std::string> header_folder = {"-I" CV_SOURCE_DIR "/runtime/mods/mod_api"};
    if (!compile_mips_c(dir / "mod.c", dir / "mod.o", header_folder, error)) return false;
    N64Vuderu::pack::ModDescription parsed;
    if (!N64Vuderu::pack::parse_mod_description(description, parsed, error)) return false;
    N64Vuderu::pack::PackedMod packed;
    if (!pack_object(dir / "mod.o", parsed, dir / "mod.elf", packed, error)) return false;
    out.binary = packed.image;
    out.symbols = packed.symbols;
    if (edit) {
        edit(packed.context);
        // Only the symbols are written anew. The binary was copied before the edit, so a changed
        // context does not alter the code bytes.
        out.symbols = N64Vuderu::write_mod_symbols(packed.context);
        if (out.symbols.empty()) {
            error = "the edited context could not be written";
            return false;
        }
    }
    return true;
}

void write_mod_package(const std::filesystem::path& path, const std::string& manifest, const ModCode& code, bool zstd,
                       const std::vector<PackageFile>& extra) {
    const ZipEntry::Method method = zstd ? ZipEntry::Method::Zstd : ZipEntry::Method::Deflated;
    std::vector<ZipEntry> entries;
    entries.emplace_back("mod.json", manifest, method);
    // Empty parts get no entry, so a default ModCode makes a package without code.
    if (!code.symbols.empty())
        entries.emplace_back("mod_syms.bin", std::string(code.symbols.begin(), code.symbols.end()), method);
    if (!code.binary.empty())
        entries.emplace_back("mod_binary.bin", std::string(code.binary.begin(), code.binary.end()), method);
    for (const PackageFile& file : extra) entries.emplace_back(file.name, file.data, method);
    write_file(path, make_zip(entries));
}

std::string mod_manifest(const std::string& id, const std::vector<std::string>& dependencies,
                         const std::vector<std::string>& optional_dependencies, const std::string& extra_json) {
    // A size above 1 means an item already follows the '[', so a comma is due. An empty list gives
    // "[]".
    auto list = [](const std::vector<std::string>& items) {
        std::string text = "[";
        for (const std::string& item : items) text += (text.size() > 1 ? ", \"" : "\"") + item + "\"";
        return text + "]";
    };
    // `extra_json` lands just before the closing brace and must bring its own leading comma; when
    // empty, the object is still valid.
    return "{\"game_id\": \"g\", \"id\": \"" + id + "\", \"display_name\": \"Mod " + id +
           "\", \"version\": \"1.0.0\", \"authors\": [\"tests\"], \"minimum_vuderu_version\": \"0.1.0\"" +
           ", \"dependencies\": " + list(dependencies) + ", \"optional_dependencies\": " +
           list(optional_dependencies) + extra_json + "}";
}

}  // namespace cvtest
