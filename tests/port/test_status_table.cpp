// The developers' status table (docs/STATUS.md) against the registered listings: the game rows give,
// for the boot segment and for each code file the port maps, the number of routines its listings
// register, split into those built from their listing, the stand-ins and those whose work is not
// known, and every one of them is in exactly one row.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "port/file_loader_hooks.h"

namespace {

namespace fs = std::filesystem;

// One column of the game rows: "boot" or a code file's number, with the count the row gives.
using Counts = std::multimap<std::string, std::size_t>;
struct StatusCounts {
    Counts built, stand_ins, not_known;
};

StatusCounts status_routine_counts() {
    std::ifstream in(CV_STATUS_DOC);
    // | what | boot: 496, 8: 1200, ... | 11: 15 | 11: 27 | state |   ("–" for none)
    const std::regex row(R"re(^\| [^|]+ \| ((?:boot|[0-9]+): [0-9]+[^|]*) \| ([^|]*) \| ([^|]*) \|)re");
    const std::regex pair(R"re((boot|[0-9]+): ([0-9]+))re");
    StatusCounts counts;
    const auto add = [&](Counts& into, const std::string& cell) {
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), pair); it != std::sregex_iterator(); ++it)
            into.emplace((*it)[1], std::stoul((*it)[2]));
    };
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, m, row)) continue;
        add(counts.built, m[1]);
        add(counts.stand_ins, m[2]);
        add(counts.not_known, m[3]);
    }
    return counts;
}

std::size_t registered_rows(uint32_t file) {
    std::size_t n = 0;
    for (const auto part : game::code_file_rows(file)) n += part.size();
    return n;
}

// The family rows of a listing by what their form is: a stand-in's (its name ends in
// "_stand_in"), one whose work is not known ("not_known_..."), and the plain
// `returns_at_once` rows whose comment says that nothing is known of the routine
// (which would be counted as built).
struct ListingKinds {
    std::size_t stand_ins = 0, not_known = 0;
    std::vector<std::string> unknown_but_plain;
};

ListingKinds listing_kinds(const fs::path& listing) {
    std::ifstream in(listing);
    const std::regex family(R"re(^\s*FAMILY\(\s*0x[0-9A-Fa-f]+\s*,\s*(\w+)\s*,\s*(?:[\w]+::)*(\w+))re");
    ListingKinds kinds;
    std::string comment;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        const std::size_t text = line.find_first_not_of(" \t");
        if (text != std::string::npos && line.compare(text, 2, "//") == 0) {
            comment += line;
            continue;
        }
        if (std::regex_search(line, m, family)) {
            const std::string form = m[2];
            const std::string said = comment + line;
            if (form.ends_with("_stand_in")) ++kinds.stand_ins;
            if (form.starts_with("not_known_")) ++kinds.not_known;
            if (form == "returns_at_once" &&
                (said.find("not known") != std::string::npos || said.find("nothing more is known") != std::string::npos))
                kinds.unknown_but_plain.push_back(listing.filename().string() + ": " + std::string(m[1]));
        }
        if (text != std::string::npos) comment.clear();
    }
    return kinds;
}

const fs::path kGame = fs::path(CV_STATUS_DOC).parent_path().parent_path() / "game";

// The game's code file of a folder under game/, or 0 when it is no code file's
// (a boot segment folder); `group` is set for a folder of a group of files.
uint32_t code_file_of(const std::string& folder, bool& group) {
    for (const game::CodeFile& file : game::kCodeFiles) {
        const std::string folders = std::string(" ") + file.folders + " ";
        if (folders.find(" " + folder + " ") == std::string::npos) continue;
        group = file.first != file.last;
        return file.first;
    }
    return 0;
}

TEST(Docs, StatusTableGivesEachCodeFilesRoutinesFromItsListings) {
    const StatusCounts counts = status_routine_counts();
    ASSERT_GE(counts.built.size(), 1 + cv::kCodeFileRows) << CV_STATUS_DOC;

    // Stand-ins and routines whose work is not known, by code file, from the listings.
    std::map<uint32_t, std::size_t> stand_ins, not_known;
    std::vector<std::string> unknown_but_plain;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        if (entry.path().extension() != ".def") continue;
        const ListingKinds kinds = listing_kinds(entry.path());
        unknown_but_plain.insert(unknown_but_plain.end(), kinds.unknown_but_plain.begin(), kinds.unknown_but_plain.end());
        if (kinds.stand_ins + kinds.not_known == 0) continue;
        bool group = false;
        const std::string folder = entry.path().parent_path().filename().string();
        const uint32_t file = code_file_of(folder, group);
        ASSERT_NE(file, 0u) << folder << ": the boot segment's row gives no stand-ins nor unknown routines";
        ASSERT_FALSE(group) << folder << ": a group of code files shares these rows; count them by file";
        stand_ins[file] += kinds.stand_ins;
        not_known[file] += kinds.not_known;
    }
    EXPECT_TRUE(unknown_but_plain.empty()) << "rows whose work is not known, written as returns_at_once: "
                                           << ::testing::PrintToString(unknown_but_plain);

    ASSERT_EQ(counts.built.count("boot"), 1u) << "the boot segment has one count";
    EXPECT_EQ(counts.built.find("boot")->second, game::boot_section_routines().size()) << "boot segment";
    EXPECT_EQ(counts.stand_ins.count("boot") + counts.not_known.count("boot"), 0u);

    std::size_t listed = 1, with_stand_ins = 0, with_not_known = 0;
    for (const cv::CodeFileRow& file : cv::code_file_map) {
        const std::string key = std::to_string(file.file);
        ASSERT_EQ(counts.built.count(key), 1u) << "code file " << key << " has one count";
        const auto given = [&](const Counts& column) {
            const auto it = column.find(key);
            return it == column.end() ? std::size_t{0} : it->second;
        };
        EXPECT_LE(counts.stand_ins.count(key), 1u) << "code file " << key;
        EXPECT_LE(counts.not_known.count(key), 1u) << "code file " << key;
        with_stand_ins += counts.stand_ins.count(key);
        with_not_known += counts.not_known.count(key);
        EXPECT_EQ(given(counts.stand_ins), stand_ins[file.file]) << "stand-ins of code file " << key;
        EXPECT_EQ(given(counts.not_known), not_known[file.file]) << "routines not known of code file " << key;
        EXPECT_EQ(given(counts.built) + stand_ins[file.file] + not_known[file.file], registered_rows(file.file))
            << "routines built of code file " << key;
        ++listed;
    }
    // Nothing else: a number that is no mapped code file is a mistake in the table.
    EXPECT_EQ(counts.built.size(), listed);
    EXPECT_EQ(counts.stand_ins.size(), with_stand_ins);
    EXPECT_EQ(counts.not_known.size(), with_not_known);
}

// README's status is a player's page: it reads in a minute (at most 250 words, a
// reader's minute) and counts no routines (the counts are docs/STATUS.md's).
TEST(Docs, ReadmesStatusReadsInAMinuteAndCountsNoRoutines) {
    std::ifstream in(CV_README);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t from = readme.find("\n## Status\n");
    ASSERT_NE(from, std::string::npos);
    const std::string section = readme.substr(from, readme.find("\n## ", from + 1) - from);
    const std::regex word(R"re([A-Za-z0-9'"]+)re");
    const auto words = static_cast<std::size_t>(
        std::distance(std::sregex_iterator(section.begin(), section.end(), word), std::sregex_iterator()));
    EXPECT_LE(words, 250u) << section;
    EXPECT_FALSE(std::regex_search(section, std::regex(R"re(\| *(boot|[0-9]+): [0-9]+)re"))) << section;
    EXPECT_NE(section.find("| Fights"), std::string::npos) << "what a player meets in a fight" << section;
}

}  // namespace
