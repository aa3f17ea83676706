#include "tests/game/game_fixture.h"

#include <array>
#include <stdexcept>

#include "game/main_section.h"
#include "game/support/report_once.h"

namespace gametest {

namespace {
constexpr std::size_t kFakeSlots = 64;
std::array<Fake*, kFakeSlots> g_slots{};

// The routine map holds plain function pointers, which can't carry a Fake with them, so each slot
// number gets its own instantiation that knows its index at compile time.
template <std::size_t N>
void fake_thunk(uint8_t* rdram, vuderu_context* ctx) {
    g_slots[N]->invoke(rdram, ctx);
}
template <std::size_t... N>
constexpr std::array<vuderu_func*, kFakeSlots> make_thunks(std::index_sequence<N...>) {
    return {fake_thunk<N>...};
}
constexpr auto kThunks = make_thunks(std::make_index_sequence<kFakeSlots>{});

// The cache maintenance calls, which do nothing in this system.
void no_op(uint8_t*, vuderu_context*) {}
constexpr uint32_t kCacheRoutines[] = {0x80028A90, 0x800306C0, 0x80030640};
}  // namespace

void Fake::invoke(uint8_t* rdram, vuderu_context* ctx) {
    FakeCall c{};
    for (int i = 0; i < 4; ++i) c.a[i] = static_cast<uint32_t>((&ctx->r4)[i]);
    c.sp = static_cast<uint32_t>(ctx->r29);
    for (int i = 0; i < 4; ++i) c.stack[i] = vuderu::load_u32(rdram, c.sp + 0x10 + 4 * i);
    c.f12 = ctx->f12.fl;
    c.f14 = ctx->f14.fl;
    // Recorded before the answer is chosen, so an action already sees its own call in count(), and
    // the result index below starts at 0.
    calls_.push_back(c);
    if (action_) {
        action_(rdram, ctx);
        return;
    }
    uint32_t v = 0;
    // With results {5, 7} the first call gives 5, the second 7, and the third min(3, 2) - 1 = 1,
    // so 7 again.
    if (!results_.empty()) v = results_[std::min(calls_.size(), results_.size()) - 1];
    ctx->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v)));
}

GameTest::GameTest() : rdram_(vuderu::kRdramSize, 0), image_(rdram_.data()) {
    game::forget_reports();  // each test starts with no report made, whatever ran before it
    std::memset(&ctx_, 0, sizeof ctx_);
    ctx_.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(kStackTop)));
    vuderu::overlays::function_map.clear();
    for (const auto& row : game::boot_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kBootVram + row.offset), row.func);
    for (const auto& row : game::main_section_routines())
        vuderu::overlays::add_runtime_function(static_cast<int32_t>(game::kMainVram + row.offset), row.func);
    // Registered after the segments, so the no-ops win if a segment has a routine at the same
    // address.
    for (uint32_t vram : kCacheRoutines) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), no_op);
}

GameTest::~GameTest() {
    // The thunks outlive the test but its fakes don't, so no map entry or slot may keep pointing
    // at them.
    vuderu::overlays::function_map.clear();
    g_slots.fill(nullptr);
}

uint32_t GameTest::run_args(uint32_t vram, std::initializer_list<uint32_t> args) {
    const uint64_t saved = ctx_.r29;
    // The frame lies 0x40 bytes below the stack top: the fifth argument goes to 0x807FEFD0, and up
    // to twelve stack words fit under kStackTop.
    const uint32_t sp = kStackTop - 0x40;
    ctx_.r29 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(sp)));
    std::size_t i = 0;
    for (uint32_t w : args) {
        if (i < 4)
            (&ctx_.r4)[i] = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(w)));
        else
            vuderu::store_u32(rdram(), sp + 0x10 + 4 * static_cast<uint32_t>(i - 4), w);
        ++i;
    }
    get_function(static_cast<int32_t>(vram))(rdram(), &ctx_);
    EXPECT_EQ(static_cast<uint32_t>(ctx_.r29), sp) << "the routine left sp moved";
    ctx_.r29 = saved;
    return static_cast<uint32_t>(ctx_.r2);
}

// Slots aren't reused within a test. A second fake at the same address takes over the calls, while
// the first stays alive with its records, so references to either remain valid.
Fake& GameTest::fake(uint32_t vram) {
    if (fakes_.size() == kFakeSlots) throw std::runtime_error("too many fakes in one test");
    const std::size_t slot = fakes_.size();
    fakes_.push_back(std::make_unique<Fake>(vram));
    g_slots[slot] = fakes_.back().get();
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), kThunks[slot]);
    return *fakes_.back();
}

Fake* GameTest::fake_at(uint32_t vram) {
    // Searched from the newest, since the last fake made at an address is the one in the map.
    for (auto it = fakes_.rbegin(); it != fakes_.rend(); ++it)
        if ((*it)->vram() == vram) return it->get();
    return nullptr;
}

std::vector<uint8_t>& GameTest::rom() {
    // Installed once, on first use. If a test later fakes this address itself, rom() still returns
    // the bytes and doesn't put this fake back.
    if (rom_fake_ == nullptr) {
        rom_fake_ = &fake(0x80001FE8).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t from = static_cast<uint32_t>(c->r4), to = static_cast<uint32_t>(c->r5),
                           size = static_cast<uint32_t>(c->r6);
            // Summed in 64 bits so that a large offset can't wrap past the check; on failure the
            // lambda returns with nothing copied.
            ASSERT_LE(uint64_t{from} + size, rom_.size()) << "rom_read past the synthetic dump";
            for (uint32_t i = 0; i < size; ++i) vuderu::store_u8(r, to + i, rom_[from + i]);
        });
    }
    return rom_;
}

}  // namespace gametest
