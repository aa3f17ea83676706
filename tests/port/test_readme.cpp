// README as a player reads it: the options it names for `cv` are the ones the
// program's usage (`cv --help`) names, and no paragraph of its prose is longer
// than a reader takes in at once (200 words).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/subprocess.h"

namespace {

std::string readme_text() {
    std::ifstream in(CV_README);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The long options ("--name") in `text`.
std::set<std::string> usage_options_in(const std::string& text) {
    std::set<std::string> found;
    const std::regex option(R"((^|[^\w-])(--[a-z][a-z-]*))");
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) found.insert((*it)[2]);
    return found;
}

// The options README names for the program: in its code spans that are a
// command of `cv` ("cv ...", "build/cv ...") or an option alone ("--game <id>").
std::set<std::string> readme_options(const std::string& text) {
    std::set<std::string> found;
    const std::regex span("`([^`]*)`");
    for (std::sregex_iterator it(text.begin(), text.end(), span), end; it != end; ++it) {
        const std::string code = (*it)[1];
        if (!(code.starts_with("cv ") || code.starts_with("build/cv ") || code.starts_with("--"))) continue;
        for (const std::string& o : usage_options_in(code)) found.insert(o);
    }
    return found;
}

std::string joined_names(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

// The paragraphs of README's prose: runs of lines that are not blank, a
// heading, a table's row or inside a block of code.
std::vector<std::string> readme_paragraphs(const std::string& text) {
    std::vector<std::string> found;
    std::string current;
    bool code = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const bool fence = line.starts_with("```");
        if (fence) code = !code;
        const bool prose = !fence && !code && !line.empty() && !line.starts_with("#") && !line.starts_with("|") &&
                           line.find_first_not_of(' ') != std::string::npos;
        if (prose) {
            current += line + " ";
        } else if (!current.empty()) {
            found.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) found.push_back(current);
    return found;
}

size_t word_count(const std::string& text) {
    std::istringstream in(text);
    size_t n = 0;
    for (std::string w; in >> w;) ++n;
    return n;
}

}  // namespace

// What README says can be given to `cv` is what `cv --help` lists, both ways:
// "--game <id>" and "--game-mode <id>" among them.
TEST(Readme, NamesTheOptionsTheUsageNames) {
    cvtest::RunOptions options;
    options.args = {"--help"};
    const cvtest::RunResult r = cvtest::run_program(CV_FIXTURE_EXE, options);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::set<std::string> usage = usage_options_in(r.out), named = readme_options(readme_text());
    ASSERT_FALSE(named.empty()) << "README names no option";
    for (const char* expected : {"--game", "--game-mode", "--help", "--identify", "--version"}) {
        EXPECT_TRUE(usage.contains(expected)) << expected << " is not in the usage:\n" << r.out;
        EXPECT_TRUE(named.contains(expected)) << expected << " is not in README";
    }
    EXPECT_EQ(joined_names(usage), joined_names(named)) << "the usage's options, then README's\n" << r.out;
}

TEST(Readme, NoParagraphIsLongerThanTwoHundredWords) {
    const std::vector<std::string> found = readme_paragraphs(readme_text());
    ASSERT_GT(found.size(), 10u);
    for (const std::string& p : found) EXPECT_LE(word_count(p), 200u) << p.substr(0, 120) << "...";
}
