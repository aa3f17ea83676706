/*
 * Turns C sources into a mod's translation context for the benchmarks, and supplies the generator
 * inputs that go with such a context. Each source becomes an object in a temporary directory, then
 * a relocatable link, the packer and the symbol parser run in turn, each reading what the step
 * before left. A failing step sets out.error and returns false, so the context is complete only
 * after true. Later, inputs_for derives a section address table from the finished context.
 */
#include "bench/modcompiler/mod_build.h"

#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"

#include "tests/modcompiler/live_generation.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <thread>

namespace cvbench {

using namespace N64Vuderu;

bool build_mod(const std::vector<ModSource>& sources, const std::vector<std::string>& exports, Built& out) {
    for (const char* tool : {"mips-linux-gnu-gcc", "mips-linux-gnu-ld"})
        if (!cvtest::find_tool(tool)) {
            out.error = "the MIPS cross toolchain is missing (tools/setup.sh)";
            return false;
        }
    cvtest::TempDir dir;
    std::vector<std::string> objects(sources.size()), errors(sources.size());
    // One byte each: the compiling threads write their own (a vector<bool> shares
    // words between elements, so concurrent writes would lose results).
    std::vector<char> ok(sources.size(), 0);
    // Works in batches of three: five sources run as 0-2, then 3-4, and a batch is joined before
    // the next starts.
    for (size_t first = 0; first < sources.size(); first += 3) {
        std::vector<std::thread> jobs;
        for (size_t i = first; i < sources.size() && i < first + 3; ++i) {
            const std::string name = "part" + std::to_string(i);
            cvtest::write_file(dir / (name + ".c"), sources[i].text);
            objects[i] = (dir / (name + ".o")).string();
            // i and name are captured by value because both change or end with the loop pass,
            // while the vectors and dir are shared by reference and outlive the join below.
            jobs.emplace_back([&, i, name] {
                cvtest::RunOptions options;
                options.args = cvtest::mod_cflags();
                options.args.insert(options.args.end(), sources[i].extra_flags.begin(), sources[i].extra_flags.end());
                options.args.insert(options.args.end(), {"-c", (dir / (name + ".c")).string(), "-o", objects[i]});
                options.timeout_seconds = 900;
                const cvtest::RunResult r = cvtest::run_program(*cvtest::find_tool("mips-linux-gnu-gcc"), options);
                ok[i] = r.exit_status == 0;
                errors[i] = r.out + r.err + (r.timed_out ? "timed out" : "") +
                            (r.signal ? " (signal " + std::to_string(r.signal) + ")" : "") +
                            (r.exit_status != 0 ? " (exit status " + std::to_string(r.exit_status) + ")" : "");
            });
        }
        for (std::thread& job : jobs) job.join();
    }
    // Checked in source order after all joins, so the reported error is that of the lowest failing
    // index, whichever compiler finished first.
    for (size_t i = 0; i < sources.size(); ++i)
        if (!ok[i]) {
            out.error = "mips-linux-gnu-gcc: " + errors[i];
            return false;
        }
    cvtest::RunOptions join;
    join.args = {"-r", "-o", (dir / "mod.o").string()};
    join.args.insert(join.args.end(), objects.begin(), objects.end());
    if (cvtest::run_program(*cvtest::find_tool("mips-linux-gnu-ld"), join).exit_status != 0) {
        out.error = "the relocatable link failed";
        return false;
    }
    pack::ModDescription description;
    if (!pack::parse_mod_description(cvtest::exports_description(exports), description, out.error)) return false;
    pack::PackedMod packed;
    if (!cvtest::pack_object(dir / "mod.o", description, dir / "mod.elf", packed, out.error)) return false;
    if (parse_mod_symbols(packed.symbols, packed.image, {}, out.context) != ModSymbolsResult::Good) {
        out.error = "the packed mod does not parse";
        return false;
    }
    out.context.rom = packed.image;
    // A MIPS instruction is 4 bytes, so 10 words count as 40. The sum is added to what out already
    // holds, so callers pass a fresh Built.
    for (const Function& f : out.context.functions) out.code_bytes += 4 * f.words.size();
    return true;
}

bool build_mod(const std::vector<std::string>& sources, const std::vector<std::string>& exports, Built& out) {
    std::vector<ModSource> with_flags;
    for (const std::string& text : sources) with_flags.push_back({text, {}});
    return build_mod(with_flags, exports, out);
}

LiveGeneratorInputs inputs_for(const Context& context) {
    // One table per context, kept for as long as the benchmark runs (generated code reads it).
    static std::vector<std::vector<int32_t>> tables;
    std::vector<int32_t> addresses;
    for (const Section& s : context.sections) addresses.push_back(static_cast<int32_t>(s.ram_addr));
    // Contexts with equal section addresses share one table. Adding a table moves the inner
    // vectors but not their heap storage, so pointers handed out earlier stay valid as long as no
    // stored table is resized.
    for (const std::vector<int32_t>& t : tables)
        if (t == addresses) return cvtest::runtime_inputs(t.data());
    tables.push_back(std::move(addresses));
    return cvtest::runtime_inputs(tables.back().data());
}

}  // namespace cvbench
