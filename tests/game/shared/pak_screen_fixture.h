#pragma once
// The pak menu screens against fakes: the text system's routines (and, where a
// test wants, the pak rows' own routines) record each call in one log, as a tag
// and the words the callee reads; tests compare the log with calls written out
// from the screens' tables.
#include <ostream>
#include <string>
#include <vector>

#include "game/shared/pak_menu.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace gametest {

// A call as its callee sees it: a tag naming the routine and its argument words
// (a0..a3, then the stack words from sp + 0x10).
struct Call {
    char tag;
    std::vector<int32_t> words;
};
inline std::ostream& operator<<(std::ostream& os, const Call& c) {
    os << c.tag << "(";
    for (std::size_t i = 0; i < c.words.size(); ++i) os << (i ? ", " : "") << std::hex << "0x" << c.words[i] << std::dec;
    return os << ")";
}

// Expected calls. A call matches when its words begin with the expected ones:
// an expected text line lists the format's arguments it passes, no more.
inline Call print(int32_t slot, int32_t x, int32_t y, uint32_t format, std::vector<int32_t> args = {}) {
    Call c{'P', {slot, x, y, static_cast<int32_t>(format)}};
    c.words.insert(c.words.end(), args.begin(), args.end());
    return c;
}
inline Call box(int32_t b, uint32_t key, std::vector<int32_t> numbers) {
    Call c{'B', {b, static_cast<int32_t>(key)}};
    c.words.insert(c.words.end(), numbers.begin(), numbers.end());
    return c;
}
inline Call hidden(int32_t b, uint32_t key) { return box(b, key, std::vector<int32_t>(13, 0)); }
inline Call place(int32_t slot, int32_t x, int32_t y, int32_t style) { return {'L', {slot, x, y, style}}; }

class PakScreenTest : public MainTest {
protected:
    PakScreenTest() {
        record(game::vram::text_print, 'P', 6);
        record(game::vram::text_box_set, 'B', 15);
        record(game::vram::text_slot_place, 'L', 4);
    }

    // A fake at vram that logs `words` argument words under `tag`.
    Fake& record(uint32_t vram, char tag, unsigned words) {
        return fake(vram).does([this, tag, words](uint8_t* r, vuderu_context* c) {
            Call call{tag, {}};
            for (unsigned i = 0; i < words; ++i)
                call.words.push_back(i < 4 ? static_cast<int32_t>((&c->r4)[i])
                                           : vuderu::load_s32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * (i - 4)));
            log_.push_back(call);
            c->r2 = 0;
        });
    }

    std::vector<Call>& log() { return log_; }
    std::vector<Call> take_log() { return std::exchange(log_, {}); }

    // The log equals `want` call by call (each a prefix match, see above).
    static void expect_calls(const std::vector<Call>& got, const std::vector<Call>& want, const std::string& what = "") {
        EXPECT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
            const bool same = got[i].tag == want[i].tag && got[i].words.size() >= want[i].words.size() &&
                              std::equal(want[i].words.begin(), want[i].words.end(), got[i].words.begin());
            EXPECT_TRUE(same) << what << " call " << i << ": got " << got[i] << ", want " << want[i];
        }
    }

private:
    std::vector<Call> log_;
};

}  // namespace gametest
