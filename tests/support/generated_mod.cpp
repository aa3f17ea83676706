/*
 * Gives translated mod code two ways to run, so that a test can compare them. On the host, a
 * compiler context is written out as one C unit, then compiled, loaded with dlopen and entered in
 * the runtime's function lookup; the test calls the functions with a context from init_context and
 * an RDRAM fixture. On the other side, the mod's C source is compiled for MIPS, linked with a
 * harness and run under qemu, whose standard output is the result. Steps that can fail return
 * false and put the reason in `error`.
 */
#include "tests/support/generated_mod.h"

#include "modcompiler/c_generator/c_generator.h"
#include "modcompiler/translate/float_helpers.h"
#include "modcompiler/translate/translate.h"
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/mods/native_library.h"
#include "services/generated_code.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <sstream>

// The runtime functions of generated text that this test program provides itself.
extern "C" void vuderu_trigger_event(uint8_t*, vuderu_context*, uint32_t event_index) {
    // Only records the index; no handler runs, so a test checks events by reading the list
    // afterwards.
    cvtest::triggered_events().push_back(event_index);
}
// Hooks have no effect here, but a unit that calls this name must still find it in the program.
extern "C" void run_hook(uint8_t*, vuderu_context*, uint64_t) {}
extern "C" void vuderu_syscall_handler(uint8_t*, vuderu_context*, uint32_t vram) {
    std::fprintf(stderr, "syscall at 0x%08X\n", vram);
}

namespace cvtest {
namespace {

// What a loaded unit resolves against this program (exported with ENABLE_EXPORTS);
// naming them here links them in.
[[gnu::used]] const void* const kRuntimeForGeneratedCode[] = {
    reinterpret_cast<const void*>(&get_function),
    reinterpret_cast<const void*>(&section_addresses),
    reinterpret_cast<const void*>(&switch_error),
    reinterpret_cast<const void*>(&do_break),
    reinterpret_cast<const void*>(&cop0_status_read),
    reinterpret_cast<const void*>(&cop0_status_write),
    reinterpret_cast<const void*>(&get_cop1_cs),
    reinterpret_cast<const void*>(&set_cop1_cs),
    reinterpret_cast<const void*>(&n64os::pause_self),
    reinterpret_cast<const void*>(&N64Vuderu::convert_w_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::convert_w_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::convert_l_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::convert_l_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::round_w_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::round_w_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::round_l_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::round_l_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::ceil_w_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::ceil_w_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::ceil_l_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::ceil_l_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::floor_w_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::floor_w_from_d),
    reinterpret_cast<const void*>(&N64Vuderu::floor_l_from_s),
    reinterpret_cast<const void*>(&N64Vuderu::floor_l_from_d),
    reinterpret_cast<const void*>(&vuderu_check_fr),
    reinterpret_cast<const void*>(&vuderu_nan_check),
    reinterpret_cast<const void*>(&vuderu_trace_entry),
    reinterpret_cast<const void*>(&vuderu_trace_return),
    reinterpret_cast<const void*>(&vuderu_trigger_event),
    reinterpret_cast<const void*>(&run_hook),
    reinterpret_cast<const void*>(&vuderu_syscall_handler),
};

// The loader's view of one row of `cv_generated_functions`. dlsym gives an untyped address, so the
// fields must keep the order and types of the `cv_generated_entry` struct that
// write_generated_unit prints as text.
struct GeneratedEntry {
    uint32_t vram;
    const char* name;
    vuderu_func* func;
};

}  // namespace

std::vector<uint32_t>& triggered_events() {
    // One list for the whole process, and nothing here empties it: a test that counts events
    // clears it through the returned reference first.
    static std::vector<uint32_t> events;
    return events;
}

bool write_generated_unit(const N64Vuderu::Context& context, uint32_t base_event_index,
                          const std::string& definitions, std::string& unit, std::string& error) {
    // The bodies go to a stream of their own because `static_funcs`, one list per section, is read
    // for the prototypes after translation, and those prototypes must stand above the bodies in
    // the unit.
    std::ostringstream bodies;
    std::vector<std::vector<uint32_t>> static_funcs(context.sections.size());
    for (size_t i = 0; i < context.functions.size(); ++i) {
        if (!N64Vuderu::vuderuile_function(context, i, bodies, static_funcs, false)) {
            error = "translation of " + context.functions[i].name + " failed";
            return false;
        }
        bodies << "\n";
    }
    std::ostringstream out;
    // The closing 0 keeps the array from being empty when the context has no sections. A section
    // at 0x80400000 is written as (int32_t)0x80400000u.
    out << "#include \"services/generated_code.h\"\n\nint32_t cv_mod_sections[] = {";
    for (const N64Vuderu::Section& s : context.sections) out << "(int32_t)0x" << std::hex << s.ram_addr << "u, ";
    // std::hex stays in force on the stream, so it is switched back before the event index: 10
    // would otherwise come out as a.
    out << std::dec << "0};\nint32_t* local_section_addresses = cv_mod_sections;\nuint32_t base_event_index = "
        << base_event_index << ";\n\n";
    // A set, because the same name can come from more than one of these sources and one prototype
    // is enough. The prototypes precede `definitions`, so the test's own functions can call any of
    // them.
    std::set<std::string> names;
    for (size_t i = 0; i < context.functions.size(); ++i)
        names.insert(N64Vuderu::c_function_name(context.functions[i].name, i));
    for (const N64Vuderu::ImportSymbol& s : context.import_symbols) names.insert(s.base.name);
    for (const N64Vuderu::ReferenceSymbol& s : context.reference_symbols) names.insert(s.name);
    for (size_t sec = 0; sec < static_funcs.size(); ++sec)
        for (uint32_t a : static_funcs[sec]) {
            char name[64];
            // Section 1 and address 0x80001234 give static_1_80001234; the spelling has to match
            // the one used by the translated calls.
            std::snprintf(name, sizeof name, "static_%zu_%08X", sec, a);
            names.insert(name);
        }
    for (const std::string& n : names) out << "VUDERU_FUNC void " << n << "(uint8_t* rdram, vuderu_context* ctx);\n";
    out << "\n" << definitions << "\n" << bodies.str();
    out << "struct cv_generated_entry { uint32_t vram; const char* name; vuderu_func* func; };\n"
           "const struct cv_generated_entry cv_generated_functions[] = {\n";
    for (size_t i = 0; i < context.functions.size(); ++i) {
        // Made from the same name and index as the prototype above, so that the address taken here
        // is that function's.
        const std::string name = N64Vuderu::c_function_name(context.functions[i].name, i);
        out << "    {0x" << std::hex << context.functions[i].vram << std::dec << "u, \"" << name << "\", &" << name
            << "},\n";
    }
    out << "};\nconst uint32_t cv_generated_function_count = " << context.functions.size() << ";\n";
    // Assigned only on success; after a failed translation the caller's `unit` is unchanged.
    unit = out.str();
    return true;
}

// Both file names are fixed, so each GeneratedMod needs a folder of its own. When the function
// table is not found the library stays open until the destructor closes it.
bool GeneratedMod::build(const std::string& unit, const std::filesystem::path& dir, std::string& error) {
    const std::filesystem::path source = dir / "generated.c";
    const std::filesystem::path object = dir / "generated.so";
    write_file(source, unit);
    RunOptions options;
    // The include path lets the unit find services/generated_code.h from the source root.
    // -frounding-math stops the compiler from assuming round-to-nearest, since the floating-point
    // mode can change at run time, and -fno-strict-aliasing allows the same memory to be accessed
    // as different types.
    options.args = {"-std=gnu17", "-O2", "-fPIC", "-shared", "-fno-strict-aliasing", "-frounding-math", "-w",
                    "-I" CV_SOURCE_DIR, source.string(), "-o", object.string(), "-lm"};
    // Where the runtime cannot open it deep-bound (a sanitizer build), its own symbols bind first all the same.
    if (!vuderu::mods::kNativeLibrariesDeepBound) options.args.push_back("-Wl,-Bsymbolic");
    options.timeout_seconds = 240;
    const RunResult result = run_program(CV_HOST_CC, options);
    if (result.exit_status != 0) {
        error = "host compiler failed:\n" + result.out + result.err;
        return false;
    }
    // As the runtime opens mod libraries: a mod function named like a library's
    // (crc32, memcpy) binds to the mod's own.
    handle_ = dlopen(object.c_str(), vuderu::mods::native_library_open_flags());
    if (handle_ == nullptr) {
        error = std::string("dlopen: ") + dlerror();
        return false;
    }
    const auto* table = static_cast<const GeneratedEntry*>(dlsym(handle_, "cv_generated_functions"));
    const auto* count = static_cast<const uint32_t*>(dlsym(handle_, "cv_generated_function_count"));
    if (table == nullptr || count == nullptr) {
        error = "the unit has no function table";
        return false;
    }
    for (uint32_t i = 0; i < *count; ++i) {
        functions_[table[i].name] = table[i].func;
        vrams_[table[i].name] = table[i].vram;
        // The lookup takes the address as a signed 32-bit value: 0x80400000 is passed as
        // -2143289344.
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(table[i].vram), table[i].func);
    }
    return true;
}

GeneratedMod::~GeneratedMod() {
    // Pointers obtained from function() lead into this library, so they must not be called once
    // the object is gone.
    if (handle_ != nullptr) dlclose(handle_);
}

vuderu_func* GeneratedMod::function(const std::string& name) const {
    const auto found = functions_.find(name);
    // Null for a name the unit does not define, so that a test can check it before calling.
    return found == functions_.end() ? nullptr : found->second;
}

void RdramFixture::place_image(uint32_t vram, const std::vector<uint8_t>& image) {
    // Byte by byte, so neither address nor length need be a multiple of 4. The bytes 12 34 56 78
    // at 0x80000000 land at offsets 3, 2, 1, 0, which a little-endian host reads as the word
    // 0x12345678. The image must fit the fixture's 16 MiB, up to 0x80FFFFFF.
    for (size_t i = 0; i < image.size(); ++i) write_byte(vram + static_cast<uint32_t>(i), image[i]);
}

void init_context(vuderu_context& ctx, bool fr) {
    ctx = vuderu_context{};
    // Sign-extended as a 64-bit MIPS register holds a 32-bit address: 0xFFFFFFFF80F00000. That is
    // 15 MiB into the fixture, and the stack grows down from there.
    ctx.r29 = static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(0x80F00000u)));
    ctx.status = fr ? kStatusFloatRegisterBit : 0;
    // Worked out from this context's own address, so it follows the clearing above and is set for
    // the object in place. The status bit, this pointer and the float mode must all agree on `fr`.
    ctx.f_odd = vuderu::odd_float_base(&ctx, fr);
    ctx.mips3_float_mode = fr ? 1 : 0;
}

std::vector<std::string> mips_flags(MipsAbi abi) {
    if (abi == MipsAbi::O32) return mod_cflags();
    // Without abicalls, PIC or small data (-G0), the code needs no global pointer, which a harness
    // without startup code would have to set up. With -mno-check-zero-division the compiler adds
    // no trap to a division by zero.
    return {"-march=vr4300", "-mabi=n32", "-mno-abicalls", "-fno-pic", "-G0", "-O2",
            "-ffreestanding", "-nostdlib", "-mno-check-zero-division"};
}

std::string harness_prelude(MipsAbi abi) {
    const bool o32 = abi == MipsAbi::O32;
    std::string s = "typedef unsigned long long u64;\n";
    // The system call number goes in $2 and depends on the ABI: 4004 for a write in o32, 6001 in
    // n32. The clobber list names registers the kernel may change, and "memory" makes the compiler
    // store the buffer before the call. The endless loop keeps cv_exit from running on into
    // whatever code follows it.
    s += "static void cv_write(const void* p, unsigned long n) {\n"
         "    register long v0 asm(\"$2\") = " + std::string(o32 ? "4004" : "6001") + ";\n"
         "    register long a0 asm(\"$4\") = 1; register long a1 asm(\"$5\") = (long)p;\n"
         "    register long a2 asm(\"$6\") = (long)n; register long a3 asm(\"$7\");\n"
         "    asm volatile(\"syscall\" : \"+r\"(v0), \"=r\"(a3) : \"r\"(a0), \"r\"(a1), \"r\"(a2)\n"
         "                 : \"memory\", \"$1\", \"$3\", \"$8\", \"$9\", \"$10\", \"$11\", \"$12\", \"$13\", \"$14\",\n"
         "                   \"$15\", \"$24\", \"$25\", \"hi\", \"lo\");\n"
         "}\n"
         "static void cv_exit(int c) {\n"
         "    register long v0 asm(\"$2\") = " + std::string(o32 ? "4246" : "6205") + ";\n"
         "    register long a0 asm(\"$4\") = c;\n"
         "    asm volatile(\"syscall\" :: \"r\"(v0), \"r\"(a0));\n"
         "    for (;;) {}\n"
         "}\n";
    return s;
}

bool run_oracle(const std::string& mod_source, const std::string& harness_source, MipsAbi abi,
                const std::vector<std::string>& extra_flags, const std::filesystem::path& dir, std::string& output,
                std::string& error) {
    const auto gcc = find_tool("mips-linux-gnu-gcc");
    const auto qemu = find_tool(abi == MipsAbi::O32 ? "qemu-mips" : "qemu-mipsn32");
    if (!gcc || !qemu) {
        error = "mips-linux-gnu-gcc or qemu not found";
        return false;
    }
    write_file(dir / "mod.c", mod_source);
    write_file(dir / "harness.c", harness_source);
    std::vector<std::string> flags = mips_flags(abi);
    // Placed after the defaults, so that an extra flag wins where the two conflict: -O0 here
    // overrides the earlier -O2.
    flags.insert(flags.end(), extra_flags.begin(), extra_flags.end());
    // Two separate objects, so that the compiler does not see the harness's arguments while it
    // compiles the mod code and cannot fold the calls away.
    for (const char* name : {"mod", "harness"}) {
        RunOptions compile;
        compile.args = flags;
        compile.args.insert(compile.args.end(), {"-c", (dir / (std::string(name) + ".c")).string(), "-o",
                                                 (dir / (std::string(name) + ".o")).string()});
        const RunResult r = run_program(*gcc, compile);
        if (r.exit_status != 0) {
            error = std::string("compiling ") + name + ":\n" + r.out + r.err;
            return false;
        }
    }
    RunOptions link;
    link.args = flags;
    // The entry point is named because no C startup code is linked to provide one; -static spares
    // qemu from needing a MIPS dynamic loader and libraries.
    link.args.insert(link.args.end(), {"-static", "-Wl,-e,__start", (dir / "harness.o").string(),
                                       (dir / "mod.o").string(), "-o", (dir / "oracle").string()});
    RunResult r = run_program(*gcc, link);
    if (r.exit_status != 0) {
        error = "linking the oracle:\n" + r.out + r.err;
        return false;
    }
    RunOptions run;
    // qemu's own options must come before the program's path; what follows the path is passed to
    // the program.
    if (abi == MipsAbi::N32) run.args = {"-cpu", "R4000"};
    run.args.push_back((dir / "oracle").string());
    run.timeout_seconds = 120;
    r = run_program(*qemu, run);
    // A harness has to end with cv_exit(0): a different status counts as a failure, and `output`
    // is then left as it was.
    if (r.exit_status != 0) {
        error = "the oracle failed (status " + std::to_string(r.exit_status) + "):\n" + r.err;
        return false;
    }
    output = r.out;
    return true;
}

}  // namespace cvtest
