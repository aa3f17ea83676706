/*
 * Runs the MIPS compiler, linker and objdump as child processes and turns objdump's text back into
 * words or instruction texts. Each operation looks up its tool with find_tool, builds an argument
 * list, hands it to run_program and judges the run by its exit status. An object from
 * compile_mips_c can go to link_mod, and objdump_section_words can then read words back from the
 * linked ELF. Tool failures come back as false or an empty vector with a reason in `error`, while
 * an exception from run_program passes through.
 */
#include "tests/support/mips_toolchain.h"

#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>

namespace cvtest {

std::optional<std::filesystem::path> find_tool(const std::string& name) {
    const char* path = std::getenv("PATH");
    // With PATH unset, the two standard directories are searched.
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, which a shell takes as the current directory, is skipped:
        // "/usr/bin::/bin" tries two directories.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

// Built on the first call and shared afterwards, so callers that add flags copy the list first, as
// compile_mips_c does.
const std::vector<std::string>& mod_cflags() {
    static const std::vector<std::string> flags = {
        "-march=vr4300", "-mabi=32", "-mfp32", "-mno-abicalls", "-fno-pic", "-G0", "-O2",
        "-ffreestanding", "-nostdlib", "-mno-check-zero-division"};
    return flags;
}

std::vector<std::string> objdump_words(const std::vector<uint32_t>& words, uint32_t base, std::string& error) {
    const auto objdump = find_tool("mips-linux-gnu-objdump");
    if (!objdump) {
        error = "mips-linux-gnu-objdump not found";
        return {};
    }
    TempDir dir;
    std::string bytes;
    bytes.reserve(words.size() * 4);
    for (uint32_t w : words) {
        // The most significant byte goes first whatever the host's order, to match -EB: 0x27BDFFE0
        // is stored as 27 BD FF E0.
        bytes += static_cast<char>(w >> 24);
        bytes += static_cast<char>(w >> 16);
        bytes += static_cast<char>(w >> 8);
        bytes += static_cast<char>(w);
    }
    write_file(dir / "words.bin", bytes);
    char vma[32];
    // Raw binary input has no address of its own, so `base` sets the printed addresses and with
    // them the branch targets in the texts.
    std::snprintf(vma, sizeof vma, "--adjust-vma=0x%x", base);
    RunOptions options;
    // -z matters for the count check below: without it objdump shortens runs of zero words to
    // "...", and nops would go missing.
    options.args = {"-D", "-z", "-b", "binary", "-m", "mips:4300", "-EB", "-M", "no-aliases", vma,
                    (dir / "words.bin").string()};
    options.timeout_seconds = 120;
    const RunResult result = run_program(*objdump, options);
    if (result.exit_status != 0) {
        error = "objdump failed: " + result.err;
        return {};
    }
    // Lines of the form "  addr:\tword \tmnemonic\toperands".
    std::vector<std::string> texts;
    std::stringstream lines(result.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Heading lines have no colon followed directly by a tab, so this test drops them.
        const size_t colon = line.find(":\t");
        if (colon == std::string::npos) continue;
        // Starting past the tab after the colon finds the next one, which ends the hex word.
        const size_t word_end = line.find('\t', colon + 2);
        if (word_end == std::string::npos) continue;
        std::string text = line.substr(word_end + 1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
        texts.push_back(text);
    }
    // Texts pair with `words` by index, so a missing or extra line fails the call rather than
    // shifting the rest.
    if (texts.size() != words.size()) {
        error = "objdump printed " + std::to_string(texts.size()) + " lines for " + std::to_string(words.size()) +
                " words";
        return {};
    }
    return texts;
}

bool compile_mips_c(const std::filesystem::path& source, const std::filesystem::path& object,
                    const std::vector<std::string>& extra_flags, std::string& error) {
    const auto gcc = find_tool("mips-linux-gnu-gcc");
    if (!gcc) {
        error = "mips-linux-gnu-gcc not found";
        return false;
    }
    RunOptions options;
    options.args = mod_cflags();
    // Extra flags follow the shared ones, so where gcc obeys the last of several options they win:
    // "-O0" here overrides "-O2".
    options.args.insert(options.args.end(), extra_flags.begin(), extra_flags.end());
    options.args.insert(options.args.end(), {"-c", source.string(), "-o", object.string()});
    const RunResult result = run_program(*gcc, options);
    if (result.exit_status != 0) {
        error = result.out + result.err;
        return false;
    }
    return true;
}

bool link_mod(const std::filesystem::path& object, const std::string& defsyms, const std::filesystem::path& elf,
              std::string& error) {
    const auto ld = find_tool("mips-linux-gnu-ld");
    if (!ld) {
        error = "mips-linux-gnu-ld not found";
        return false;
    }
    RunOptions options;
    options.args = {"-T", std::string(CV_SOURCE_DIR) + "/modcompiler/pack/mod.ld", "--emit-relocs"};
    std::stringstream lines(defsyms);
    std::string line;
    // Each non-empty line becomes exactly one argument. No shell splits it, so spaces inside a
    // line stay part of that argument.
    while (std::getline(lines, line)) {
        if (!line.empty()) options.args.push_back(line);
    }
    options.args.insert(options.args.end(), {"-o", elf.string(), object.string()});
    const RunResult result = run_program(*ld, options);
    if (result.exit_status != 0) {
        error = result.out + result.err;
        return false;
    }
    return true;
}

std::vector<uint32_t> objdump_section_words(const std::filesystem::path& elf, const std::string& section,
                                            uint32_t address, size_t count, std::string& error) {
    const auto objdump = find_tool("mips-linux-gnu-objdump");
    if (!objdump) {
        error = "mips-linux-gnu-objdump not found";
        return {};
    }
    RunOptions options;
    options.args = {"-s", "-j", section, elf.string()};
    const RunResult result = run_program(*objdump, options);
    if (result.exit_status != 0) {
        error = result.err;
        return {};
    }
    // Lines " 80000010 27bdffe0 afbf0014 ...  ascii": an address, then up to four words.
    std::map<uint32_t, uint32_t> words;
    std::stringstream lines(result.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::stringstream fields(line);
        std::string first;
        // Only rows that start with an eight-digit lower-case hex address carry data; headings and
        // blank lines fail this test.
        if (!(fields >> first) || first.size() != 8 || first.find_first_not_of("0123456789abcdef") != std::string::npos)
            continue;
        uint32_t at = static_cast<uint32_t>(std::stoul(first, nullptr, 16));
        std::string word;
        // Stopping at four words keeps the ASCII column out of a full row. A row at 80000010 fills
        // 80000010, 80000014, 80000018 and 8000001c.
        for (int i = 0; i < 4 && (fields >> word); ++i, at += 4) {
            if (word.size() != 8 || word.find_first_not_of("0123456789abcdef") != std::string::npos) break;
            words[at] = static_cast<uint32_t>(std::stoul(word, nullptr, 16));
        }
    }
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count; ++i) {
        // The range may start inside a row and cross rows: address 0x80000018 with count 3 takes
        // two words from one row and one from the next. A single gap fails the whole call.
        const auto found = words.find(address + 4 * static_cast<uint32_t>(i));
        if (found == words.end()) {
            error = "objdump shows no word at the address";
            return {};
        }
        out.push_back(found->second);
    }
    return out;
}

}  // namespace cvtest
