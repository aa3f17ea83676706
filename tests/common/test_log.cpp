/*
 * Checks the log's three kinds of behaviour: tagged lines written to a stream, limiters and key
 * sets that decide whether something is told, and verbatim texts that go to a sink or to stdout
 * and stderr. Tagged output is read back through a temporary stream, while verbatim output is
 * collected by a sink that is installed for a scope and then replaced by the previous one. The
 * sink and the limiters' reset act on the whole process, so a test that changes them affects what
 * runs after it. The threaded tests join their workers before they read any result.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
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
        // A stream open for both writing and reading needs a flush or a reposition between the
        // two, and the rewind makes the read start at the first byte rather than after the last
        // write.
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
    // The expected lines are spelled out instead of being built from cvlog::tag, so a changed tag
    // fails here. A new category needs a row, or the size check below fails.
    const struct {
        cvlog::Category category;
        const char* line;
    } cases[] = {
        {cvlog::General, "[cv] x=7\n"},          {cvlog::Runtime, "[cv-runtime] x=7\n"},
        {cvlog::Os, "[cv-os] x=7\n"},            {cvlog::Game, "[cv-game] x=7\n"},
        {cvlog::Input, "[cv-input] x=7\n"},      {cvlog::Frontend, "[cv-ui] x=7\n"},
        {cvlog::Mods, "[cv-mods] x=7\n"},
        {cvlog::Renderer, "[cv-dl] x=7\n"}, {cvlog::Audio, "[cv-audio] x=7\n"},
        {cvlog::Load, "[cv-load] x=7\n"}, {cvlog::Hud, "[cv-hud] x=7\n"},
        {cvlog::El, "[cv-el] x=7\n"},     {cvlog::Ai, "[cv-ai] x=7\n"},
        {cvlog::Lzrv, "[cv-lzrv] x=7\n"}, {cvlog::Rsp, "[rsp] x=7\n"},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps earlier lines out of the comparison.
        Capture cap;
        cvlog::log_to(cap.file(), c.category, "x=%d", 7);
        EXPECT_EQ(cap.text(), c.line) << int(c.category);
    }
    // Every category is in the table, and no two share a tag.
    EXPECT_EQ(std::size(cases), size_t{cvlog::kCategoryCount});
    std::set<std::string> tags;
    for (int c = 0; c < cvlog::kCategoryCount; ++c) tags.insert(cvlog::tag(static_cast<cvlog::Category>(c)));
    EXPECT_EQ(tags.size(), size_t{cvlog::kCategoryCount});
}

// A message that already ends in a line feed gets no second one, and a line feed inside a message
// starts a new tagged line. The "|end" after 3000 characters shows that the tail of a long message
// is not cut.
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
            // Thread numbers have one digit and message numbers are padded to three, so all lines
            // have equal length and a torn or merged line shows up as a wrong size.
            for (int i = 0; i < 200; ++i) cvlog::log_to(cap.file(), cvlog::Os, "thread %d message %03d ....", t, i);
        });
    for (auto& t : threads) t.join();
    const std::string text = cap.text();
    std::size_t lines = 0, start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Must stop the test here: with npos, end + 1 would wrap to 0 and the loop would start
        // over without end.
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(start, end - start);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(line.rfind("[cv-os] thread ", 0), 0u) << line;
        EXPECT_EQ(line.size(), std::string("[cv-os] thread 0 message 000 ....").size()) << line;
        ++lines;
        start = end + 1;
    }
    // 8 threads times 200 messages.
    EXPECT_EQ(lines, 1600u);
}

// A fresh limiter that tells its first occurrence only, met 100 times by each of
// two threads at once: told once, all 200 counted.
void expect_told_once_by_two_threads(int round) {
    cvlog::Limiter once{1};
    std::atomic<int> told{0};
    std::atomic<bool> go{false};
    // Both threads spin until go is set, so their calls overlap; without the gate the first could
    // finish its 100 calls before the second had started.
    auto run = [&] {
        while (!go.load()) {
        }
        for (int i = 0; i < 100; ++i)
            if (once.allow()) told.fetch_add(1);
    };
    std::thread a(run), b(run);
    go.store(true);
    a.join();
    b.join();
    EXPECT_EQ(told.load(), 1) << round;
    EXPECT_EQ(once.count(), 200u);
}

// After the first ones, an occurrence is told when its distance past them completes a full step.
// With 2 and 4, occurrences 0 and 1 are told, then 5 (the fourth after them) and 9. A step of 0
// tells nothing more, and calls that are not told still count.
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

// A test's fresh start: every Limiter, whoever holds it, tells its first ones again.
TEST(Log, ForgetAllMakesEveryLimiterTellItsFirstOnesAgain) {
    static cvlog::Limiter first_two{2};
    cvlog::Limiter every_third(1, 3);
    for (int i = 0; i < 5; ++i) {
        first_two.allow();
        every_third.allow();
    }
    EXPECT_FALSE(first_two.allow());
    cvlog::Limiter::forget_all();
    EXPECT_TRUE(first_two.allow());
    EXPECT_TRUE(first_two.allow());
    EXPECT_FALSE(first_two.allow());
    // Without the reset these two answers would be swapped: they would be occurrences 5 and 6, and
    // a limiter of 1 and 3 tells 0, 3 and 6.
    EXPECT_TRUE(every_third.allow());
    EXPECT_FALSE(every_third.allow());
    // The count restarts too: 3 calls since the reset, not all 9.
    EXPECT_EQ(first_two.count(), 3u);
    // After it, the first occurrence is still told once when two threads meet it together.
    for (int round = 0; round < 50; ++round) {
        // The helper builds its limiter after this call, so each round covers one created after a
        // reset, not one that lived through it.
        cvlog::Limiter::forget_all();
        expect_told_once_by_two_threads(round);
    }
}

// Every verbatim text the sink was given, with its stream, while the capture lives.
class VerbatimCapture {
public:
    // The sink holds a pointer to this object, so captures must end in the reverse order of their
    // creation for each to put back the right predecessor.
    VerbatimCapture() { previous_ = cvlog::set_verbatim_sink({&VerbatimCapture::take, this}); }
    ~VerbatimCapture() { cvlog::set_verbatim_sink(previous_); }
    std::vector<std::pair<cvlog::Stream, std::string>> texts;

private:
    // Static because the sink is a plain function with a context pointer. The text is copied, as a
    // view need not outlive the call. There is no lock here, so the log has to call the sink one
    // at a time.
    static void take(void* self, cvlog::Stream stream, std::string_view text) {
        static_cast<VerbatimCapture*>(self)->texts.emplace_back(stream, std::string(text));
    }
    cvlog::VerbatimSink previous_;
};

TEST(Log, VerbatimTextsReachTheSinkWordForWordOnTheirStream) {
    VerbatimCapture cap;
    cvlog::verbatim(cvlog::Stream::Out, "Loading mod %s\n", "pack.nrm");
    cvlog::verbatim(cvlog::Stream::Err, "Exiting with exit status '%i'. Function %s, at file %s:%i\n", 1, "f",
                    "a.cpp", 7);
    cvlog::verbatim(cvlog::Stream::Out, "Register dump:");  // no line end added
    // An empty text still counts as one entry for the sink.
    cvlog::verbatim(cvlog::Stream::Err, "%s", "");
    const std::vector<std::pair<cvlog::Stream, std::string>> expected = {
        {cvlog::Stream::Out, "Loading mod pack.nrm\n"},
        {cvlog::Stream::Err, "Exiting with exit status '1'. Function f, at file a.cpp:7\n"},
        {cvlog::Stream::Out, "Register dump:"},
        {cvlog::Stream::Err, ""},
    };
    EXPECT_EQ(cap.texts, expected);
}

TEST(Log, TextsAroundTheFormatBufferAndOfSeveralLinesStayWhole) {
    // The lengths lie around 512 bytes: 511 characters and their terminator just fit, while 512 is
    // the first length that does not.
    for (const std::size_t n : {511u, 512u, 513u}) {
        const std::string text(n, 'x');
        VerbatimCapture cap;
        cvlog::verbatim(cvlog::Stream::Err, "%s", text.c_str());
        ASSERT_EQ(cap.texts.size(), 1u);
        EXPECT_EQ(cap.texts[0].second, text) << n;
    }
    Capture lines;
    cvlog::log_to(lines.file(), cvlog::Rsp, "one\ntwo\nthree");
    EXPECT_EQ(lines.text(), "[rsp] one\n[rsp] two\n[rsp] three\n");
}

TEST(Log, VerbatimWithoutASinkWritesTheStreamItNames) {
    const std::string long_text(3000, 'v');
    // Both streams are captured at once, so a text sent to the wrong one fails both comparisons.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    cvlog::verbatim(cvlog::Stream::Out, "Opening mod %s\n", "a");
    cvlog::verbatim(cvlog::Stream::Err, "error: unknown option \"%s\"\n", "-V");
    cvlog::verbatim(cvlog::Stream::Out, "%s|", long_text.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Opening mod a\n" + long_text + "|");
    EXPECT_EQ(err, "error: unknown option \"-V\"\n");
}

TEST(Log, VerbatimSinkIsPutBackAndTakesTextsFromManyThreads) {
    {
        VerbatimCapture outer;
        {
            VerbatimCapture inner;
            std::vector<std::thread> threads;
            for (int t = 0; t < 4; ++t)
                threads.emplace_back([t] {
                    for (int i = 0; i < 100; ++i) cvlog::verbatim(cvlog::Stream::Err, "thread %d text %03d\n", t, i);
                });
            for (auto& t : threads) t.join();
            // 4 threads times 100 texts, all taken by the inner capture.
            ASSERT_EQ(inner.texts.size(), 400u);
            for (const auto& [stream, text] : inner.texts) {
                EXPECT_EQ(stream, cvlog::Stream::Err);
                EXPECT_EQ(text.size(), std::string("thread 0 text 000\n").size()) << text;
            }
        }
        cvlog::verbatim(cvlog::Stream::Out, "after\n");
        // A size of 1 also proves that none of the 400 inner texts reached the outer capture.
        ASSERT_EQ(outer.texts.size(), 1u);
        EXPECT_EQ(outer.texts[0].second, "after\n");
    }
    testing::internal::CaptureStdout();
    cvlog::verbatim(cvlog::Stream::Out, "to the stream again\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to the stream again\n");
}

TEST(Log, TellOnceFromTwoThreadsTellsExactlyOnce) {
    for (int round = 0; round < 50; ++round) expect_told_once_by_two_threads(round);
}

TEST(Log, OncePerKeyTellsEachKeyOnceFromTwoThreads) {
    static cvlog::OncePerKey keys;
    // The set is static and outlives the test, so a repeated run in one process would otherwise
    // find its keys already told.
    keys.forget();
    std::atomic<int> firsts[8] = {};
    std::atomic<bool> go{false};
    auto run = [&] {
        while (!go.load()) {
        }
        for (int i = 0; i < 800; ++i) {
            // Eight keys share the high word 7 and differ in the low word; each is met 100 times
            // per thread.
            const uint64_t key = (uint64_t{7} << 32) | static_cast<uint32_t>(i % 8);
            if (keys.first(key)) firsts[i % 8].fetch_add(1);
        }
    };
    std::thread a(run), b(run);
    go.store(true);
    a.join();
    b.join();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(firsts[k].load(), 1) << k;
    EXPECT_FALSE(keys.first((uint64_t{7} << 32) | 3));
    EXPECT_TRUE(keys.first(3)) << "another high word is another key";
    keys.forget();
    EXPECT_TRUE(keys.first((uint64_t{7} << 32) | 3)) << "forgotten keys are told again";
}

}  // namespace
