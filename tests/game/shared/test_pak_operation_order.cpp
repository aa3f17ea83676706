// The order of the save note's operations where the pak emulation cannot show
// it: a note whose header write fails is deleted again, and a slot copied to
// another pak has that pak's header written before the slot's bytes.
#include <string>

#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "tests/game/main_fixture.h"

namespace {
namespace vram = game::vram;

class PakOperationOrder : public gametest::MainTest {
protected:
    PakOperationOrder() { run(vram::heap_init, 0x80200000, 0x80000); }
    std::vector<std::string> log_;
    gametest::Fake& logged(uint32_t routine, const char* name, uint32_t v0) {
        return fake(routine).does([this, name, v0](uint8_t*, vuderu_context* ctx) {
            log_.push_back(std::string(name) + " " + std::to_string(static_cast<uint32_t>(ctx->r4)));
            ctx->r2 = v0;
        });
    }
};

TEST_F(PakOperationOrder, AFailedHeaderWriteDeletesTheNoteItMade) {
    logged(vram::save_file_create, "create", 0);
    logged(vram::save_file_write, "write", 3);
    fake(vram::save_file_find).does([this](uint8_t* r, vuderu_context* ctx) {
        log_.push_back("find " + std::to_string(static_cast<uint32_t>(ctx->r4)));
        vuderu::store_u8(r, static_cast<uint32_t>(ctx->r6), 5);
        ctx->r2 = 0;
    });
    auto& del = logged(vram::save_file_delete, "delete", 0);
    EXPECT_EQ(run(vram::pak_note_create, 2), 3u);
    EXPECT_EQ(log_, (std::vector<std::string>{"create 1", "write 1", "find 1", "delete 1"}));
    ASSERT_EQ(del.count(), 1u);
    EXPECT_EQ(del.calls()[0].a[1], 5u) << "the file number found";

    // A create that fails otherwise stops there; an existing note goes on.
    log_.clear();
    logged(vram::save_file_create, "create", 10);
    EXPECT_EQ(run(vram::pak_note_create, 1), 10u);
    EXPECT_EQ(log_, (std::vector<std::string>{"create 0"}));
}

TEST_F(PakOperationOrder, ACopyToAnotherPakWritesItsHeaderBeforeTheSlot) {
    logged(vram::pak_port_header_read, "header_read", 0);
    logged(vram::save_file_read, "read", 0);
    logged(vram::pak_port_header_write, "header_write", 0);
    auto& write = logged(vram::save_file_write, "write", 0);
    mem().fill(0x801BEC10, 32, 0).fill(0x801BEC30, 32, 0);
    mem().bytes(0x801BEC10 + 8, {1, 1, 2, 3, 4, 5, 6, 2});
    EXPECT_EQ(run(vram::pak_slot_copy, 1, 2, 1, 3), 0u);
    EXPECT_EQ(log_, (std::vector<std::string>{"header_read 0", "read 0", "header_read 1", "header_write 1", "write 1"}));
    EXPECT_EQ(mem().bytes(0x801BEC30 + 24, 8), (std::vector<uint8_t>{1, 1, 2, 3, 4, 5, 6, 2}));
    ASSERT_EQ(write.count(), 1u);
    EXPECT_EQ(write.calls()[0].a[2], 256u + 3 * 3328) << "the destination slot's offset";
    EXPECT_EQ(write.calls()[0].a[3], 3328u);

    // A failed destination header write keeps the slot's bytes off that pak.
    log_.clear();
    logged(vram::pak_port_header_write, "header_write", 1);
    EXPECT_EQ(run(vram::pak_slot_copy, 1, 2, 1, 3), 1u);
    EXPECT_EQ(log_.back(), "header_write 1");
}

}  // namespace
