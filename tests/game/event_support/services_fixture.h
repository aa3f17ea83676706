#pragma once
// Code file 100's services to the scene steps over the module's fixture: calls
// with stack arguments, and the message value halfword.
#include <initializer_list>

#include "game/event_support/support_services.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/event_support.h"
#include "game/vram/sound.h"
#include "tests/game/event_support/support_fixture.h"

namespace gametest {

class ServicesTest : public SupportTest {
protected:
    static constexpr uint32_t kMessageValue = 0x801BBF42;

    // Runs a routine with the words a0, a1, ... and the rest as stack words from sp + 0x10.
    uint32_t run_words(uint32_t vram, std::initializer_list<uint32_t> words) {
        return game::call_args(rdram(), &ctx(), vram, words);
    }
    uint16_t message_value() { return mem().u16(kMessageValue); }
};

}  // namespace gametest
