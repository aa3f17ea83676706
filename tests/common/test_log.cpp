#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"

namespace {

// Everything written to a temporary stream, read back.
class Capture {
public:
    Capture() : f_(std::tmpfile()) {}
    ~Capture() { std::fclose(f_); }
    std::FILE* file() { return f_; }
    std::string text() {
        std::fflush(f_);
        std::rewind(f_);
        std::string s;
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f_)) > 0) s.append(buf, n);
        return s;
    }

private:
    std::FILE* f_;
};

TEST(Log, EachCategoryWritesUnderItsTag) {
    const struct {
        cvlog::Category category;
        const char* line;
    } cases[] = {
        {cvlog::General, "[cv] x=7\n"},   {cvlog::Game, "[cv] x=7\n"},
        {cvlog::Renderer, "[cv-dl] x=7\n"}, {cvlog::Audio, "[cv-audio] x=7\n"},
        {cvlog::Load, "[cv-load] x=7\n"}, {cvlog::Hud, "[cv-hud] x=7\n"},
        {cvlog::El, "[cv-el] x=7\n"},     {cvlog::Ai, "[cv-ai] x=7\n"},
        {cvlog::Lzrv, "[cv-lzrv] x=7\n"}, {cvlog::Rsp, "[rsp] x=7\n"},
    };
    for (const auto& c : cases) {
        Capture cap;
        cvlog::log_to(cap.file(), c.category, "x=%d", 7);
        EXPECT_EQ(cap.text(), c.line) << int(c.category);
    }
}

TEST(Log, NewlinesLinesAndLongMessages) {
    Capture cap;
    cvlog::log_to(cap.file(), cvlog::Audio, "kept as written\n");
    cvlog::log_to(cap.file(), cvlog::Audio, "first\nsecond");
    const std::string long_word(3000, 'w');
    cvlog::log_to(cap.file(), cvlog::General, "%s|end", long_word.c_str());
    EXPECT_EQ(cap.text(), "[cv-audio] kept as written\n[cv-audio] first\n[cv-audio] second\n[cv] " + long_word +
                              "|end\n");
}

TEST(Log, MessagesFromManyThreadsStayWhole) {
    Capture cap;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) cvlog::log_to(cap.file(), cvlog::Os, "thread %d message %03d ....", t, i);
        });
    for (auto& t : threads) t.join();
    const std::string text = cap.text();
    std::size_t lines = 0, start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.rfind("[cv] thread ", 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string("[cv] thread 0 message 000 ....").size()) << line;
        ++lines;
        start = end + 1;
    }
    EXPECT_EQ(lines, 1600u);
}

TEST(Log, LimiterTellsTheFirstThenEveryNth) {
    const struct {
        uint32_t first, every;
        std::vector<int> told;  // which of occurrences 0..11 are told
    } cases[] = {
        {3, 0, {0, 1, 2}},
        {2, 4, {0, 1, 5, 9}},
        {0, 5, {4, 9}},
        {1, 3, {0, 3, 6, 9}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        cvlog::Limiter limit(c.first, c.every);
        std::vector<int> told;
        for (int i = 0; i < 12; ++i)
            if (limit.allow()) told.push_back(i);
        EXPECT_EQ(told, c.told) << c.first << "/" << c.every;
        EXPECT_EQ(limit.count(), 12u);
    }
}

}  // namespace
