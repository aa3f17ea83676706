#pragma once
// Code file 100's services to the scene steps over the module's fixture: calls
// with stack arguments, and the message value halfword.
#include <initializer_list>

#include "game/core/core_vram.h"
#include "game/event_support/support_services.h"
#include "game/event_support/support_services_vram.h"
#include "game/sound/sound_vram.h"
#include "tests/game/event_support/support_fixture.h"

namespace gametest {

class ServicesTest : public SupportTest {
protected:
    static constexpr uint32_t kMessageValue = 0x801BBF42;

    // Runs a routine with the words a0, a1, ... and the rest as stack words from sp + 0x10.
    uint32_t run_words(uint32_t vram, std::initializer_list<uint32_t> words) {
        const uint64_t saved = ctx().r29;
        const uint32_t sp = kStackTop - 0x80;
        ctx().r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sp)));
        uint32_t n = 0;
        for (uint32_t w : words) {
            if (n < 4) (&ctx().r4)[n] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(w)));
            else mem().u32(sp + 0x10 + 4 * (n - 4), w);
            ++n;
        }
        get_function(static_cast<int32_t>(vram))(rdram(), &ctx());
        EXPECT_EQ(static_cast<uint32_t>(ctx().r29), sp) << "the routine left sp moved";
        ctx().r29 = saved;
        return static_cast<uint32_t>(ctx().r2);
    }
    uint16_t message_value() { return mem().u16(kMessageValue); }
};

}  // namespace gametest
