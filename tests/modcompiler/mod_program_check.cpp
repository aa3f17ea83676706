/*
 * Reaches a verdict on one C program by comparing checksums made from a single object file.
 * check_program compiles the source and has run_reference link and run it first, stopping there if
 * no reference value results. Otherwise it packs that object and runs it as host-built C text and
 * through the registry. Both of those run their calls in a child process, which reports its
 * checksum as a `cv_check` line on stderr that child_result reads back. An empty optional means a
 * run without a result, and its reason is kept as text beside it.
 */
#include "tests/modcompiler/mod_program_check.h"

#include "modcompiler/decode/decoder.h"
#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"
#include "runtime/overlays.h"

#include "tests/support/generated_mod.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace cvtest {
namespace {

constexpr unsigned kRunSeconds = 20;  // a hung translation ends its run here
constexpr double kReferenceSeconds = 8;  // csmith makes a few programs that run for minutes

// The calls made on the MIPS side, folded as fold() does.
std::string harness(const std::vector<ProgramCall>& calls) {
    // Each function is declared once with an empty parameter list, which before C23 leaves the
    // arguments unspecified, so calls with different argument counts can share the declaration.
    std::set<std::string> declared;
    std::string h = harness_prelude(MipsAbi::O32);
    for (const ProgramCall& c : calls)
        if (declared.insert(c.function).second) h += "unsigned " + c.function + "();\n";
    h += "static unsigned result;\nvoid __start(void) {\n    unsigned h = 0;\n";
    for (const ProgramCall& c : calls) {
        // `*` binds tighter than `^`, so this is the same step as fold() and the two must change
        // together. Results 5 and then 7 give 0 * 33 ^ 5 = 5, then 165 ^ 7 = 162.
        h += "    h = h * 33u ^ " + c.function + "(";
        for (size_t i = 0; i < c.args.size(); ++i) h += (i ? ", " : "") + std::to_string(c.args[i]) + "u";
        h += ");\n";
    }
    // The checksum leaves as four raw bytes in the target's byte order, not as text; run_reference
    // relies on that size and order.
    h += "    result = h;\n    cv_write(&result, sizeof result);\n    cv_exit(0);\n}\n";
    return h;
}

uint32_t fold(uint32_t h, uint32_t result) { return h * 33u ^ result; }

// The result line a child writes, or what ended it.
std::optional<uint32_t> child_result(const ChildResult& child, std::string& why) {
    std::smatch m;
    static const std::regex line("cv_check ([0-9a-f]{8})\n");
    // The line counts only together with exit status 0, so a child that printed it and then
    // crashed has no result.
    if (child.exited && child.status == 0 && std::regex_search(child.err, m, line))
        return static_cast<uint32_t>(std::stoul(m[1].str(), nullptr, 16));
    // SIGALRM comes from the alarm the child sets around its calls. It is tested before the
    // general signal case, which would otherwise report a hang as a crash.
    if (child.signal == SIGALRM)
        why = "did not return within " + std::to_string(kRunSeconds) + " s";
    else if (child.signal != 0)
        why = "ended by signal " + std::to_string(child.signal) + " (" + strsignal(child.signal) + ")";
    else
        why = "failed (status " + std::to_string(child.status) + ")";
    // Long output is cut from the front, because what was written just before the end says most
    // about the failure.
    const std::string tail = child.err.size() > 2000 ? child.err.substr(child.err.size() - 2000) : child.err;
    if (!tail.empty()) why += ":\n" + tail;
    return std::nullopt;
}

// The names a link left undefined.
std::string undefined_names(const std::string& link_output) {
    // The linker can report one missing symbol at several uses; the set drops the repeats and puts
    // the names in a fixed order.
    std::set<std::string> names;
    static const std::regex undefined("undefined reference to [`']([^']+)'");
    for (auto it = std::sregex_iterator(link_output.begin(), link_output.end(), undefined);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The reference: the object linked into a harness without a C library and run under qemu-mips.
ProgramOutcome run_reference(const std::filesystem::path& dir, const std::vector<ProgramCall>& calls,
                             ProgramOutcome outcome) {
    std::string error;
    write_file(dir / "harness.c", harness(calls));
    // A return from here leaves `reference` empty and `kind` at its default, Disagree, so
    // check_program goes no further.
    if (!compile_mips_c(dir / "harness.c", dir / "harness.o", {}, error)) {
        outcome.why = "the harness does not compile:\n" + error;
        return outcome;
    }
    RunOptions link;
    link.args = mod_cflags();
    link.args.insert(link.args.end(), {"-static", "-Wl,-e,__start", (dir / "harness.o").string(),
                                       (dir / "mod.o").string(), "-o", (dir / "reference").string()});
    const RunResult linked = run_program(*find_tool("mips-linux-gnu-gcc"), link);
    if (linked.exit_status != 0) {
        const std::string names = undefined_names(linked.out + linked.err);
        // Undefined names mean the program needs something a mod cannot get, which is a refusal. A
        // link that fails without naming a symbol counts as a failure of the check.
        outcome.kind = names.empty() ? ProgramOutcome::Kind::Disagree : ProgramOutcome::Kind::Refused;
        outcome.why = names.empty() ? "the reference does not link:\n" + linked.err : "needs " + names;
        return outcome;
    }
    RunOptions run;
    run.args = {(dir / "reference").string()};
    run.timeout_seconds = kReferenceSeconds;
    const RunResult r = run_program(*find_tool("qemu-mips"), run);
    if (r.timed_out) {
        outcome.kind = ProgramOutcome::Kind::Slow;
        outcome.why = "the reference did not end within " + std::to_string(static_cast<int>(kReferenceSeconds)) + " s";
        return outcome;
    }
    // A fault can show as the signal that ended qemu or only as its message on stderr, so both are
    // looked at. This comes before the exit status test, which would report the fault as a plain
    // failure.
    if (r.signal != 0 || r.err.find("uncaught target signal") != std::string::npos) {
        outcome.kind = ProgramOutcome::Kind::Faults;
        outcome.why = "the reference faults under qemu:\n" + r.err;
        return outcome;
    }
    if (r.exit_status != 0 || r.out.size() != 4) {
        outcome.why = "the reference failed (status " + std::to_string(r.exit_status) + "):\n" + r.err;
        return outcome;
    }
    uint32_t value = 0;
    // The target is big-endian, so the first byte is the highest: 12 34 56 78 becomes 0x12345678.
    // Without the cast a byte of 0x80 or more could sign-extend and overwrite the bits above it.
    for (char c : r.out) value = value << 8 | static_cast<uint8_t>(c);
    outcome.reference = value;
    return outcome;
}

// The C text of the packed code, built for the host and called on an RDRAM fixture,
// all in a child: a crash of the text or of its generation stays there.
std::optional<uint32_t> run_c_text(const ModCode& code, const std::vector<ProgramCall>& calls,
                                   const std::filesystem::path& dir, std::string& why) {
    // The early returns use a status of their own each, 3 to 6, so the "failed (status N)" text
    // tells which stage stopped.
    const ChildResult child = run_in_child([&]() -> int {
        N64Vuderu::Context context;
        const auto parsed = N64Vuderu::parse_mod_symbols(code.symbols, code.binary, {}, context);
        if (parsed != N64Vuderu::ModSymbolsResult::Good) {
            std::fprintf(stderr, "the symbol file does not parse\n");
            return 3;
        }
        context.rom = code.binary;
        std::string unit, error;
        if (!write_generated_unit(context, 0, "", unit, error)) {
            std::fprintf(stderr, "no C text: %s\n", error.c_str());
            return 4;
        }
        GeneratedMod mod;
        if (!mod.build(unit, dir, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 5;
        }
        RdramFixture rdram;
        // The sections must be in memory before the first call. One fixture serves the whole list
        // of calls, so what one call stores is there for the next, as in the reference run.
        for (const N64Vuderu::Section& s : context.sections)
            rdram.place_image(s.ram_addr, std::vector<uint8_t>(code.binary.begin() + s.rom_addr,
                                                               code.binary.begin() + s.rom_addr + s.size));
        uint32_t h = 0;
        // The alarm starts after the C text is generated and compiled, so that time does not count
        // against the limit. alarm(0) cancels it once the last call is back.
        alarm(kRunSeconds);
        for (const ProgramCall& c : calls) {
            const auto vram = mod.vrams().find(c.function);
            if (vram == mod.vrams().end()) {
                std::fprintf(stderr, "the C text has no function %s\n", c.function.c_str());
                return 6;
            }
            // Registers start afresh for every call while memory carries over, so a value left in
            // a register by the previous call cannot reach this one.
            vuderu_context ctx;
            init_context(ctx, false);
            fill_unused_registers(ctx);
            // Arguments go to registers 4 to 7, sign-extended as a 64-bit MIPS register holds a
            // 32-bit value: 0x80000000 becomes 0xFFFFFFFF80000000. program_calls keeps at most
            // four, so the index stays within a3.
            for (size_t i = 0; i < c.args.size(); ++i)
                vuderu_gprs(&ctx)[4 + i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(c.args[i])));
            LOOKUP_FUNC(vram->second)(rdram.base(), &ctx);
            // Only the low half of the result register counts, since the functions return a 32-bit
            // unsigned.
            h = fold(h, static_cast<uint32_t>(ctx.r2));
        }
        alarm(0);
        std::fprintf(stderr, "cv_check %08x\n", h);
        return 0;
    });
    return child_result(child, why);
}

// Whether any function converts a float to an integer (trunc, round, ceil, floor, cvt to .w or .l).
bool converts_floats(const N64Vuderu::Context& context) {
    using enum N64Vuderu::InstrId;
    for (const N64Vuderu::Function& f : context.functions)
        for (size_t i = 0; i < f.words.size(); ++i) {
            // The words are kept in big-endian byte order and must be swapped before decoding on a
            // little-endian host.
            const N64Vuderu::Instruction ins(__builtin_bswap32(f.words[i]), f.vram + 4 * static_cast<uint32_t>(i));
            switch (ins.id()) {
            case cpu_trunc_w_s: case cpu_trunc_w_d: case cpu_trunc_l_s: case cpu_trunc_l_d:
            case cpu_round_w_s: case cpu_round_w_d: case cpu_round_l_s: case cpu_round_l_d:
            case cpu_ceil_w_s: case cpu_ceil_w_d: case cpu_floor_w_s: case cpu_floor_w_d:
            case cpu_cvt_w_s: case cpu_cvt_w_d: case cpu_cvt_l_s: case cpu_cvt_l_d: return true;
            default: break;
            }
        }
    return false;
}

std::string hex(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

}  // namespace

// The low half of each value is the register's number, so a stray one can be recognised in a
// result: register 8 gets 0x5A5A0000 + 0x80008 = 0x5A620008.
void fill_unused_registers(vuderu_context& ctx) {
    for (int r = 1; r < 32; ++r)
        if (r != 29 && (r < 4 || r > 7))
            vuderu_gprs(&ctx)[r] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(0x5A5A0000u + 0x10001u * r)));
}

const char* outcome_name(ProgramOutcome::Kind kind) {
    switch (kind) {
    case ProgramOutcome::Kind::Agree: return "agree";
    case ProgramOutcome::Kind::Refused: return "refused";
    case ProgramOutcome::Kind::Slow: return "slow";
    case ProgramOutcome::Kind::Faults: return "fault";
    case ProgramOutcome::Kind::Deviates: return "deviates";
    case ProgramOutcome::Kind::Disagree: return "disagree";
    }
    return "";
}

std::string program_cflags(const std::string& source) {
    std::string flags;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("// cv-cflags:");
        // 13 is the length of the marker. Several such lines add up, and the leading space keeps
        // their flags apart.
        if (at != std::string::npos) flags += " " + line.substr(at + 13);
    }
    return flags;
}

std::vector<ProgramCall> program_calls(const std::string& source) {
    std::vector<ProgramCall> calls;
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find("// cv-call:");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 11));
        ProgramCall c;
        words >> c.function;
        // Base 0 accepts decimal, 0x and leading-zero octal, and a negative number wraps: -1
        // becomes 0xFFFFFFFF. Words after the fourth argument are dropped, and a word that is no
        // number makes stoll throw.
        for (std::string w; words >> w && c.args.size() < 4;)
            c.args.push_back(static_cast<uint32_t>(std::stoll(w, nullptr, 0)));
        if (!c.function.empty()) calls.push_back(std::move(c));
    }
    if (calls.empty()) calls.push_back({"cv_check", {}});
    return calls;
}

ProgramOutcome check_program(const std::string& source, const std::filesystem::path& dir,
                             const RegistryLoader& registry) {
    ProgramOutcome outcome;
    const std::vector<ProgramCall> calls = program_calls(source);
    std::vector<std::string> names;
    // The names serve both as the mod's exports and as the list to load, so a function called
    // twice must appear once; the search keeps the order of first use.
    for (const ProgramCall& c : calls)
        if (std::find(names.begin(), names.end(), c.function) == names.end()) names.push_back(c.function);
    std::string error;
    std::filesystem::create_directories(dir);
    write_file(dir / "mod.c", source);
    // More flags than the mod flags (an author's -O3 or -Os): the program's own
    // `// cv-cflags:` line, then those of a longer run.
    std::vector<std::string> flags = {"-w"};
    std::string more = program_cflags(source);
    // These flags come last because gcc takes the last of several -O options, which lets a run
    // override the program's own level.
    if (const char* run = std::getenv("CV_MOD_PROGRAMS_CFLAGS")) more += std::string(" ") + run;
    {
        std::istringstream words(more);
        for (std::string w; words >> w;) flags.push_back(w);
    }
    if (!compile_mips_c(dir / "mod.c", dir / "mod.o", flags, error)) {
        outcome.why = "does not compile with the mod flags:\n" + error;
        return outcome;
    }
    outcome = run_reference(dir, calls, outcome);
    // Without a reference there is nothing to compare with; run_reference has already set the kind
    // and the reason.
    if (!outcome.reference) return outcome;

    // The object the reference ran, packed as cv-mod-pack packs it.
    ModCode code;
    N64Vuderu::pack::ModDescription description;
    N64Vuderu::pack::PackedMod packed;
    if (!N64Vuderu::pack::parse_mod_description(exports_description(names), description, error) ||
        !pack_object(dir / "mod.o", description, dir / "mod.elf", packed, error)) {
        outcome.why = "cv-mod-pack failed: " + error;
        return outcome;
    }
    code.symbols = packed.symbols;
    code.binary = packed.image;

    std::string c_why;
    std::filesystem::create_directories(dir / "c");
    outcome.c_text = run_c_text(code, calls, dir / "c", c_why);

    std::string live_why;
    std::map<std::string, uint32_t> vrams;
    // Loading happens in this process, so its errors arrive in `error` directly; only the calls
    // run in the child. After a failed load `live` stays empty and cannot count as agreement.
    if (!registry.load(code.symbols, code.binary, names, vrams, error)) {
        live_why = "the registry did not load it: " + error;
    } else {
        const ChildResult child = run_in_child([&]() -> int {
            uint32_t h = 0;
            alarm(kRunSeconds);
            for (const ProgramCall& c : calls) h = fold(h, registry.call(vrams.at(c.function), c.args));
            alarm(0);
            std::fprintf(stderr, "cv_check %08x\n", h);
            return 0;
        });
        outcome.live = child_result(child, live_why);
    }
    registry.unload();

    std::ostringstream why;
    why << "reference " << hex(*outcome.reference);
    why << ", C text " << (outcome.c_text ? hex(*outcome.c_text) : c_why);
    why << ", live " << (outcome.live ? hex(*outcome.live) : live_why);
    outcome.why = why.str();
    // An empty optional does not equal one that holds a value, so a run that crashed or hung ends
    // up as Disagree.
    outcome.kind = outcome.c_text == outcome.reference && outcome.live == outcome.reference
                       ? ProgramOutcome::Kind::Agree
                       : ProgramOutcome::Kind::Disagree;
    // Traps (gcc's teq for a path it proved faulty) are not translated: both
    // generators refuse them with the instruction's name.
    const auto trap = [](const std::string& why) {
        static const std::regex refused("Unhandled instruction: t(eq|ne|ge|geu|lt|ltu)i?\\b");
        return std::regex_search(why, refused);
    };
    // `c_text` is tested for a value first because two empty optionals compare equal, and two
    // crashed runs must not pass as a shared deviation.
    if (outcome.kind == ProgramOutcome::Kind::Disagree && outcome.c_text && outcome.c_text == outcome.live &&
        converts_floats(packed.context)) {
        outcome.kind = ProgramOutcome::Kind::Deviates;
        outcome.why += " (the code converts floats to integers)";
    }
    // Both translations have to name a trap; if just one does, the outcome remains Disagree.
    if (!outcome.c_text && !outcome.live && trap(c_why) && trap(live_why)) {
        outcome.kind = ProgramOutcome::Kind::Refused;
        outcome.why = "a trap instruction, refused by both generators: " + live_why;
    }
    return outcome;
}

std::string prepare_csmith_program(const std::string& csmith_output, const std::string& runtime_header) {
    std::string text = csmith_output;
    const std::string include = "#include \"csmith.h\"";
    const size_t at = text.find(include);
    // Only the first include is replaced. The appended function needs cv_csmith_main and
    // cv_checksum, which the text must define by then.
    if (at != std::string::npos) text.replace(at, include.size(), runtime_header);
    text += "\nunsigned cv_check(void) { cv_csmith_main(); return cv_checksum; }\n";
    return text;
}

}  // namespace cvtest
