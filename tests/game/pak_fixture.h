#pragma once
// Game routines over the port's pak emulation: the SI transfer routine is the
// real emulation (a test can change the replies after each fetch), the message
// calls are fakes that return at once, and the pak images live in a fresh folder.
#include <functional>

#include "game/sdk/pak_vram.h"
#include "game/sdk/sdk_vram.h"
#include "port/controller_pak.h"
#include "tests/game/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace gametest {

class PakTest : public GameTest {
protected:
    static constexpr uint32_t kQueue = 0x80180000;
    static constexpr uint32_t kBlock = game::pak::kSiCommandBlock;

    PakTest() {
        cv::pak_reset();
        cv::pak_set_folder(dir_.path());
        fake(game::vram::osCreateMesgQueue);
        fake(game::vram::osSendMesg);
        recv_ = &fake(game::vram::osRecvMesg_sdk);
        fake(game::vram::osGetCount).returns({0x12345678});
        dma_ = &fake(game::vram::si_raw_dma).does([this](uint8_t* r, vuderu_context* c) {
            const bool fetch = static_cast<uint32_t>(c->r4) == 0;
            cv::pak_si_raw_dma(r, c);
            if (fetch && after_fetch_) after_fetch_(r);
        });
    }
    ~PakTest() override { cv::pak_reset(); }

    // A "restart": the images are flushed and forgotten, RDRAM starts over.
    void restart() {
        cv::pak_flush();
        cv::pak_reset();
        cv::pak_set_folder(dir_.path());
        std::fill(rdram(), rdram() + vuderu::kRdramSize, 0);
    }

    cvtest::TempDir dir_;
    Fake* recv_ = nullptr;
    Fake* dma_ = nullptr;
    std::function<void(uint8_t*)> after_fetch_;
};

}  // namespace gametest
