// Objects' file requests: the owner lock, the per-frame byte budget and wait
// byte, the kind's two files, and the delayed release of a kind's files.
#include "game/state/loader_record.h"
#include "game/vram/core.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kRequestBytesThisFrame = 0x8008D580;
constexpr uint32_t kRequestKindTable = 0x80171CEC;

class ResourceRequests : public gametest::MainTest {
protected:
    void SetUp() override {
        parents = plant_area();
        object = run(vram::object_create, object_template(1, 0x4F424A00, 5));
        other = run(vram::object_create, object_template(2, 0x4F424A01, 5));
        // Kind 7: files 300 and 301; kind 8: file 302 and no file B.
        kind(7, 300, 301);
        kind(8, 302, 0);
    }
    void kind(uint32_t k, uint16_t a, uint16_t b) {
        const uint32_t record = 0x80400000 + 16 * k;
        mem().u32(kRequestKindTable + 4 * k, record).u32(record, record + 8).u16(record + 8, a).u16(record + 10, b);
    }
    // The file step answers per file: `resident` files complete, others stream.
    gametest::Fake& steps(std::vector<uint32_t> resident) {
        return fake(vram::load_resource_file_step).does([resident](uint8_t*, vuderu_context* c) {
            const uint32_t f = static_cast<uint32_t>(c->r4);
            c->r2 = std::find(resident.begin(), resident.end(), f) != resident.end() ? 1 : 0;
        });
    }
    uint32_t owner() { return mem().u32(gs(gs::resource_owner)); }
    uint8_t waited() { return mem().u8(gs(gs::resource_waited)); }
    Parents parents{};
    uint32_t object = 0, other = 0;
};

// One loader step: begin when idle, a resident file gains a reference, the
// loader is reset once the file is there.
TEST_F(ResourceRequests, FileStep) {
    std::vector<uint32_t> budgets;  // the loader's budget as each poll sees it
    const uint32_t answers[] = {0, 1, 2};
    auto& poll = fake(vram::resource_load_poll).does([&](uint8_t* r, vuderu_context* c) {
        budgets.push_back(vuderu::load_u32(r, loader_record::kBudget));
        c->r2 = answers[budgets.size() - 1];
    });
    auto& retain = fake(vram::file_reference_retain);
    EXPECT_EQ(run(vram::load_resource_file_step, 300, 0x1234), 0u);
    EXPECT_EQ(mem().u8(loader_record::kAsync), 1u);
    mem().u32(loader_record::kBudget, 0x99);
    EXPECT_EQ(run(vram::load_resource_file_step, 300, 0x1234), 1u) << "loaded now";
    EXPECT_EQ(mem().u8(loader_record::kAsync), 0u) << "reset";
    EXPECT_EQ(retain.count(), 0u);
    EXPECT_EQ(run(vram::load_resource_file_step, 301, 0x3000), 1u) << "already resident";
    ASSERT_EQ(retain.count(), 1u);
    EXPECT_EQ(retain.calls()[0].a[0], 301u);
    EXPECT_EQ(poll.count(), 3u);
    EXPECT_EQ(budgets, (std::vector<uint32_t>{0x1234, 0x99, 0x3000})) << "begun only when idle";
}

TEST_F(ResourceRequests, BudgetOwnerAndWaitByte) {
    auto& step = steps({300});
    // 0x3000 bytes streamed: still admitted; 0x3001: refused and the frame waits.
    mem().u32(kRequestBytesThisFrame, 0x3000);
    EXPECT_EQ(run(vram::request_resource_file, object, 300, 0), 1u);
    mem().u32(kRequestBytesThisFrame, 0x3001);
    EXPECT_EQ(run(vram::request_resource_file, object, 300, 0), 0u);
    EXPECT_EQ(waited(), 1u);
    EXPECT_EQ(owner(), 0u);
    EXPECT_EQ(step.count(), 1u);
    // While the wait byte is set nothing is admitted.
    mem().u32(kRequestBytesThisFrame, 0);
    EXPECT_EQ(run(vram::request_resource_file, object, 300, 0), 0u);
    // A load that does not complete makes the caller the owner.
    mem().u8(gs(gs::resource_waited), 0);
    EXPECT_EQ(run(vram::request_resource_file, object, 500, 1), 0u);
    EXPECT_EQ(owner(), object);
    EXPECT_EQ(waited(), 1u);
    EXPECT_EQ(mem().u8(loader_record::kToCodeBuffer), 0u) << "the choice lasts one request";
    // Another caller is refused even for a resident file, wait byte or not.
    mem().u8(gs(gs::resource_waited), 0);
    EXPECT_EQ(run(vram::request_resource_file, other, 300, 0), 0u);
    EXPECT_EQ(owner(), object);
    // The owner comes back and completes; the lock is free again.
    auto& done = steps({500});
    EXPECT_EQ(run(vram::request_resource_file, object, 500, 0), 1u);
    EXPECT_EQ(owner(), 0u);
    EXPECT_EQ(done.count(), 1u);
}

TEST_F(ResourceRequests, TheLoaderChoiceIsSetForTheStepOnly) {
    uint8_t seen = 0xEE;
    fake(vram::load_resource_file_step).does([&](uint8_t* r, vuderu_context* c) {
        seen = vuderu::load_u8(r, loader_record::kToCodeBuffer);
        c->r2 = 1;
    });
    EXPECT_EQ(run(vram::request_resource_file, object, 300, 0x100), 1u) << "a byte: 0x100 is no choice";
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(run(vram::request_resource_file, object, 300, 1), 1u);
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(mem().u8(loader_record::kToCodeBuffer), 0u);
}

TEST_F(ResourceRequests, ObjectKindGoesThroughFileAThenFileB) {
    auto& step = steps({300});
    const uint32_t release = 0x80126EAC;
    EXPECT_EQ(run(vram::load_object_kind, object, release, 0x44, 7), 0u);
    EXPECT_EQ(mem().u32(object + 0x8C), release) << "file A is resident";
    EXPECT_EQ(mem().u16(object + 0x72), 0x44u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x8000, 0u);
    EXPECT_EQ(owner(), object);
    ASSERT_EQ(step.count(), 2u);
    EXPECT_EQ(step.calls()[1].a[0], 301u);
    EXPECT_EQ(step.calls()[1].a[1], 0x3000u);
    // The next frame: file A is not asked again.
    mem().u8(gs(gs::resource_waited), 0);
    auto& b = steps({301});
    EXPECT_EQ(run(vram::load_object_kind, object, release, 0x44, 7), 1u);
    EXPECT_EQ(b.count(), 1u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x8000, 0x8000u);
    EXPECT_EQ(owner(), 0u);
    // Kind 8 has no file B: ready once A is.
    auto& a = steps({302});
    EXPECT_EQ(run(vram::load_object_kind, other, release, 1, 8), 1u);
    EXPECT_EQ(a.count(), 1u);
}

TEST_F(ResourceRequests, RefusalsChangeOnlyTheKindAndKindZeroIsReadyAtOnce) {
    steps({});
    mem().u32(gs(gs::resource_owner), other);
    mem().u16(object + 0x72, 9).u32(object + 0x8C, 0);
    EXPECT_EQ(run(vram::load_object_kind, object, 0x80126EAC, 0x44, 7), 0u);
    EXPECT_EQ(mem().u16(object + 0x36), 7u);
    EXPECT_EQ(mem().u16(object + 0x72), 9u);
    EXPECT_EQ(mem().u32(object + 0x8C), 0u);
    // Kind 0 ignores the wait byte and the budget, but not another owner.
    EXPECT_EQ(run(vram::load_object_kind, object, 0x80126EAC, 0x44, 0), 0u);
    mem().u32(gs(gs::resource_owner), 0).u8(gs(gs::resource_waited), 1).u32(kRequestBytesThisFrame, 0x9000);
    EXPECT_EQ(run(vram::load_object_kind, object, 0x80126EAC, 0x44, 0), 1u);
    EXPECT_EQ(mem().u32(object + 0x8C), 0x80126EACu);
    EXPECT_EQ(mem().u16(object + 0x72), 0x44u);
    EXPECT_EQ(mem().u32(object + 0x2C) & 0x8000, 0x8000u);
}

TEST_F(ResourceRequests, KindResourcesBySpawnRecord) {
    auto& step = steps({300, 301});
    const uint32_t record = 0x80410000;
    mem().u32(object + 0x38, record).u16(object + 0x36, 7).u16(record + 0x1E, 0);
    mem().u8(gs(gs::resource_waited), 1);
    EXPECT_EQ(run(vram::request_kind_resources, object, 0x80126EAC), 1u) << "no mask: nothing needed";
    EXPECT_EQ(step.count(), 0u);
    mem().u16(record + 0x1E, 0x21);
    EXPECT_EQ(run(vram::request_kind_resources, object, 0x80126EAC), 0u) << "the wait byte";
    mem().u8(gs(gs::resource_waited), 0);
    EXPECT_EQ(run(vram::request_kind_resources, object, 0x80126EAC), 1u);
    EXPECT_EQ(mem().u16(object + 0x72), 0x21u);
    EXPECT_EQ(step.count(), 2u);
}

// An object made without a spawn record (+0x38 = 0) would read its mask from
// below RDRAM: the process ends naming the routine.
using ResourceRequestsDeathTest = ResourceRequests;
TEST_F(ResourceRequestsDeathTest, AnObjectWithoutASpawnRecordEndsTheProcess) {
    mem().u32(object + 0x38, 0).u16(object + 0x36, 7);
    EXPECT_DEATH(run(vram::request_kind_resources, object, 0x80126EAC),
                 "request_kind_resources \\(0x80126CC0\\): object 0x[0-9A-F]+ has no spawn record");
}

TEST_F(ResourceRequests, AKindIsReleasedInTheSixthFrameOfItsReleaseObject) {
    mem().words(0x80164E80, {0x52454C00, 4, 0, vram::kind_release_delay_state, 0});
    auto& release = fake(vram::file_reference_release);
    mem().u16(object + 0x36, 7);
    run(vram::kind_release_routine, object);
    EXPECT_EQ(mem().u8(gs(gs::kind_release)), 1u);
    EXPECT_EQ(run(vram::object_find, 0x4F424A00), 0u) << "the object is gone";
    const uint32_t r = run(vram::object_find, 0x52454C00);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(mem().u8(r + 0x34), 3u);
    EXPECT_EQ(mem().u16(r + 0x36), 7u);
    for (int frame = 0; frame < 5; ++frame) {
        mem().u8(gs(gs::kind_release), 0);
        run(vram::kind_release_delay_state, r, 0x8008DA88);
        EXPECT_EQ(mem().u8(gs(gs::kind_release)), 1u);
        EXPECT_EQ(release.count(), 0u) << frame;
    }
    run(vram::kind_release_delay_state, r, 0x8008DA88);
    ASSERT_EQ(release.count(), 2u);
    EXPECT_EQ(release.calls()[0].a[0], 300u);
    EXPECT_EQ(release.calls()[1].a[0], 301u);
    EXPECT_EQ(run(vram::object_find, 0x52454C00), 0u);
    // Kind 0 makes no release object; kind 8 releases only file A.
    mem().u16(other + 0x36, 0);
    run(vram::kind_release_routine, other);
    EXPECT_EQ(run(vram::object_find, 0x52454C00), 0u);
    const uint32_t third = run(vram::object_create, object_template(3, 0x4F424A02, 5));
    mem().u16(third + 0x36, 8);
    run(vram::kind_release_routine, third);
    const uint32_t r8 = run(vram::object_find, 0x52454C00);
    ASSERT_NE(r8, 0u);
    mem().u16(r8 + 0x90, 0);
    run(vram::kind_release_delay_state, r8, 0x8008DA88);
    ASSERT_EQ(release.count(), 3u);
    EXPECT_EQ(release.calls()[2].a[0], 302u);
}

TEST_F(ResourceRequests, ReleaseFileReferenceAndTheLastFrameBytes) {
    auto& release = fake(vram::file_reference_release);
    run(vram::release_file_reference, 0x10123);
    ASSERT_EQ(release.count(), 1u);
    EXPECT_EQ(release.calls()[0].a[0], 0x123u);
    mem().u8(gs(gs::resource_waited_last), 1).u8(gs(gs::kind_release_last), 0);
    EXPECT_EQ(run(vram::resource_wait_last_frame), 1u);
    EXPECT_EQ(run(vram::kind_release_seen), 0u);
    mem().u8(gs(gs::resource_waited_last), 0).u8(gs(gs::kind_release_last), 1);
    EXPECT_EQ(run(vram::resource_wait_last_frame), 0u);
    EXPECT_EQ(run(vram::kind_release_seen), 1u);
}

}  // namespace
