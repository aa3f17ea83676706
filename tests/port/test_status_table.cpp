// The developers' status table (docs/STATUS.md) against the registered listings: the game rows give,
// for the boot segment and for each code file the port maps, the number of
// routines its listings register, and every one of them is in exactly one row.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "game/boot_section.h"
#include "game/code_files.h"
#include "port/file_loader_hooks.h"

namespace {

// "boot" or a code file's number, with the count its row gives.
std::multimap<std::string, std::size_t> readme_routine_counts() {
    std::ifstream in(CV_STATUS_DOC);
    // | what | boot: 496, 8: 1200, ... | state |
    const std::regex row(R"re(^\| [^|]+ \| ((boot|[0-9]+): [0-9]+[^|]*) \|)re");
    const std::regex pair(R"re((boot|[0-9]+): ([0-9]+))re");
    std::multimap<std::string, std::size_t> counts;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, m, row)) continue;
        const std::string cell = m[1];
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), pair); it != std::sregex_iterator(); ++it) {
            counts.emplace((*it)[1], std::stoul((*it)[2]));
        }
    }
    return counts;
}

std::size_t registered_rows(uint32_t file) {
    std::size_t n = 0;
    for (const auto part : game::code_file_rows(file)) n += part.size();
    return n;
}

TEST(Docs, StatusTableGivesEachCodeFilesRoutinesFromItsListings) {
    const std::multimap<std::string, std::size_t> counts = readme_routine_counts();
    ASSERT_GE(counts.size(), 1 + cv::kCodeFileRows) << CV_STATUS_DOC;

    ASSERT_EQ(counts.count("boot"), 1u) << "the boot segment has one count";
    EXPECT_EQ(counts.find("boot")->second, game::boot_section_routines().size()) << "boot segment";

    std::size_t listed = 1;
    for (const cv::CodeFileRow& file : cv::code_file_map) {
        const std::string key = std::to_string(file.file);
        ASSERT_EQ(counts.count(key), 1u) << "code file " << key << " has one count";
        EXPECT_EQ(counts.find(key)->second, registered_rows(file.file)) << "code file " << key;
        ++listed;
    }
    // Nothing else: a number that is no mapped code file is a mistake in the table.
    EXPECT_EQ(counts.size(), listed);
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
