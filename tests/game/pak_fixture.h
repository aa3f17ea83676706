#pragma once
// Game routines over the port's pak emulation: the SI transfer routine is the
// real emulation (a test can change the replies after each fetch), the message
// calls are fakes that return at once, and the pak images live in a fresh folder.
// `PakOn<Base>` adds the same to another game fixture (the message system's).
#include <algorithm>
#include <functional>

#include "game/sdk/pak_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/vram/sdk.h"
#include "port/controller_pak.h"
#include "tests/game/game_fixture.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/temp_dir.h"

namespace gametest {

template <typename Base>
class PakOn : public Base {
protected:
    static constexpr uint32_t kQueue = 0x80180000;
    static constexpr uint32_t kBlock = game::pak::kSiCommandBlock;

    PakOn() {
        cv::pak_set_folder(dir_.path());
        this->fake(game::vram::osCreateMesgQueue);
        this->fake(game::vram::osSendMesg);
        recv_ = &this->fake(game::vram::osRecvMesg);
        this->fake(game::vram::osGetCount).returns({0x12345678});
        dma_ = &this->fake(game::vram::si_raw_dma).does([this](uint8_t* r, vuderu_context* c) {
            const bool fetch = static_cast<uint32_t>(c->r4) == 0;
            cv::pak_si_raw_dma(r, c);
            if (fetch && after_fetch_) after_fetch_(r);
        });
    }

    // The images flushed to disk, forgotten and read again from there.
    void reload_paks() {
        cv::pak_flush();
        new_run();
    }
    // A "restart": the images are reloaded, RDRAM starts over.
    void restart() {
        reload_paks();
        std::fill(this->rdram(), this->rdram() + vuderu::kRdramSize, 0);
    }

    // The state of a new run: the paks' settings read again, the images from disk.
    void new_run() {
        port_.renew();
        cv::pak_set_folder(dir_.path());
    }

    cvtest::FreshPortSystem port_;  // the pak folder, images, probe registers and settings
    cvtest::TempDir dir_;
    Fake* recv_ = nullptr;
    Fake* dma_ = nullptr;
    std::function<void(uint8_t*)> after_fetch_;
};

using PakTest = PakOn<GameTest>;

}  // namespace gametest
