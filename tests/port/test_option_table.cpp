// docs/SWITCHES.md's table of the settings files' options against the stores the
// program creates: each option sits in the file its table row names, with the
// type and the default the row gives, and every option the program creates
// has its row. The general tab's options that `cv` does not ask for are checked
// on a general tab that has them all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "frontend/config_modal.h"
#include "port/frontend_setup.h"
#include "runtime/config.h"
#include "frontend/general_config.h"
#include "tests/support/fresh_process.h"

namespace {

struct Row {
    std::string file, id, type, default_text;
};

std::vector<Row> option_table_rows() {
    std::ifstream in(CV_SWITCHES_DOC);
    const std::regex row(R"re(^\| "([a-z_]+\.json)" \| `([a-z0-9_]+)` \| ([A-Za-z]+) \| ([^ |]+))re");
    std::vector<Row> rows;
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, row)) rows.push_back({m[1], m[2], m[3], m[4]});
    }
    return rows;
}

// The type as the table names it.
std::string type_name(const vuderu::config::ConfigOption& option) {
    using vuderu::config::ConfigOptionType;
    switch (option.type) {
        case ConfigOptionType::Enum: return "Enum";
        case ConfigOptionType::Number: {
            const auto* number = std::get_if<vuderu::config::NumberOptionDetails>(&option.details);
            return number != nullptr && number->percent ? "Percent" : "Number";
        }
        case ConfigOptionType::String: return "String";
        case ConfigOptionType::Bool: return "Bool";
    }
    return "?";
}

// The default as the table writes it: "true"/"false", or the number.
std::string default_text(const vuderu::config::ConfigValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const uint32_t* u = std::get_if<uint32_t>(&value)) return std::to_string(*u);
    if (const double* d = std::get_if<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *d);
        return text;
    }
    if (const std::string* s = std::get_if<std::string>(&value)) return "\"" + *s + "\"";
    return "(none)";
}

void expect_row_matches(const Row& row, const vuderu::config::Config& store) {
    EXPECT_EQ(store.get_file_name(), row.file) << row.id;
    EXPECT_EQ(type_name(store.get_option_by_id(row.id)), row.type) << row.id;
    EXPECT_EQ(default_text(store.get_option_default_value(row.id)), row.default_text) << row.id;
}

const Row* find_row(const std::vector<Row>& rows, const std::string& id) {
    for (const Row& row : rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

TEST(Docs, OptionTableGivesEachOptionsFileTypeAndDefault) {
    const std::vector<Row> rows = option_table_rows();
    ASSERT_GE(rows.size(), 19u) << CV_SWITCHES_DOC;
    // The program's own stores.
    cvtest::run_in_fresh_process([&rows] {
        cv::frontend::create_tabs();
        for (const char* tab : {"general", "graphics", "sound"}) {
            const vuderu::config::Config& store = vuderuui::config::get_config(tab);
            for (std::size_t i = 0; i < store.option_count(); ++i) {
                const std::string& id = store.get_option(i).id;
                const Row* row = find_row(rows, id);
                ASSERT_NE(row, nullptr) << id << " of " << tab << " has no row";
                expect_row_matches(*row, store);
            }
        }
        for (const Row& row : rows) {
            const std::string tab = row.file.substr(0, row.file.size() - 5);
            const bool created = vuderuui::config::get_config(tab).has_option(row.id);
            // Only the general tab leaves options out (the ones `cv` does not ask for).
            EXPECT_TRUE(created || row.file == "general.json") << row.id << " in " << row.file;
        }
    });
    // A general tab with every option.
    cvtest::run_in_fresh_process([&rows] {
        const vuderu::config::Config& general = vuderuui::config::create_general_tab({true, true, true}, "General");
        for (const Row& row : rows) {
            if (row.file != "general.json") continue;
            ASSERT_TRUE(general.has_option(row.id)) << row.id;
            expect_row_matches(row, general);
        }
    });
}

}  // namespace

// README's Graphics section says what this program does: Vulkan is its one back
// end, and no other program is its reference.
TEST(Docs, GraphicsSectionSpeaksOfThisProgramAlone) {
    std::ifstream in(CV_README);
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t from = readme.find("\n## Graphics\n");
    ASSERT_NE(from, std::string::npos);
    // The section's words with each line break read as a space.
    const std::string section =
        std::regex_replace(readme.substr(from, readme.find("\n## ", from + 1) - from), std::regex("\\s+"), " ");
    EXPECT_NE(section.find("Vulkan is the one back end: there is no Direct3D 12 back end."), std::string::npos)
        << section;
    for (const char* word : {"original", "Windows program"}) {
        EXPECT_EQ(section.find(word), std::string::npos) << word;
    }
}
