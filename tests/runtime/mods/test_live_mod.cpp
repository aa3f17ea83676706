// End to end: a mod compiled from C by the MIPS toolchain and packed becomes a
// live code handle; its functions are registered at their addresses and called
// through the runtime's lookup on an RDRAM fixture. Every register and every
// byte of the mod's sections must equal what the C-generated build leaves.

#include "modcompiler/live/live_generator_counters.h"
#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"
#include "os/message_queue.h"
#include "runtime/cop1_cs.h"
#include "runtime/fatal_exits.h"
#include "runtime/mods/mod_code_handle.h"
#include "runtime/mods/mod_events.h"
#include "runtime/mods/mod_hooks.h"
#include "runtime/overlays.h"
#include "runtime/status_register.h"

#include "tests/support/generated_mod.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/mod_package.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>

namespace {

// Between them the functions cover loops, a jump over switch cases, 64-bit arithmetic, both float
// widths, global data and byte copies. Indexes are masked before use: wide[a & 3] stays within
// 0..3 even for a negative a. The two copies may overlap themselves: with from = 31 and n = 9 the
// source is bytes 31..75 and the destination 64..108, so bytes 64..75 are read after they were
// written, and only a strict forward byte order gives the right result. The optimize attribute
// keeps GCC from turning these loops into memcpy or memmove calls.
const char* kModSource = R"(
int global_counter;
long long wide[4] = {1, -2, 0x123456789LL, -0x7FFFFFFFFFFFLL};
unsigned char bytes[16];
static int helper(int a) { return a * 2 + 1; }
int loop_sum(int n, int step) {
    int s = 0;
    for (int i = 0; i < n; i += step) s += (i * i) ^ (s >> 3);
    return s;
}
int pick(int k, int v) {
    switch (k) {
    case 0: return v + 1;
    case 1: return v * 3;
    case 2: return v - 7;
    case 3: return helper(v);
    case 4: return v << 2;
    case 5: return v ^ 0x55;
    case 6: return (unsigned)v >> 3;
    default: return -1;
    }
}
long long mul64(int a, int b) { return (long long)a * b + wide[a & 3]; }
int count(int n) {
    for (int i = 0; i < n; ++i) global_counter += helper(i);
    return global_counter;
}
float fmix(float a, float b) { return a * b + (a > b ? a : b) / 3.0f; }
double dmix(double a, double b) { return a < b ? a - b : a * 0.5 + b; }
int fill(int seed, int n) {
    for (int i = 0; i < 16; ++i) bytes[i] = (unsigned char)(seed * 3 + i * n);
    return bytes[(unsigned)seed & 15];
}
int trunc_sum(float a, int b) { return (int)a + b; }
unsigned char block[128] = "the byte copy of a mod: eight passes at a time, or one, 0123456789";
__attribute__((optimize("no-tree-loop-distribute-patterns"))) int copy_block(int from, int n) {
    const unsigned char* s = block + ((unsigned)from & 31);
    unsigned char* d = block + 64 + (((unsigned)from >> 5) & 7);
    unsigned char* const e = d + n * 5;
    while (d != e) *d++ = *s++;
    return block[64 + n];
}
__attribute__((optimize("no-tree-loop-distribute-patterns"))) int copy_indexed(int from, int n) {
    const unsigned char* s = block + ((unsigned)from & 31);
    unsigned char* d = block + 64 + (((unsigned)from >> 5) & 7);
    for (int i = 0; i < n * 5; ++i) d[i] = s[i];
    return d[n];
}
)";

// The names serve three purposes: they are the mod's exports, the keys for the C build's functions
// and addresses, and the names searched for in the context. A name added here therefore needs a
// definition in kModSource.
const char* const kFunctions[] = {"loop_sum", "pick",      "mul64",     "count", "fmix",
                                  "dmix",     "fill",      "trunc_sum", "copy_block", "copy_indexed"};

// The mod is compiled, packed and translated once for the suite, and the tests share the results
// through static pointers. The C build and the live handle both come from the same context, so a
// difference between them comes from the translation and not from the input.
class LiveMod : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the tools the function returns before handle_ is set, and SetUp then skips the
        // tests instead of failing them.
        for (const char* tool : {"mips-linux-gnu-gcc", "mips-linux-gnu-ld"})
            if (!cvtest::find_tool(tool)) return;
        dir_ = new cvtest::TempDir;
        std::string error;
        cvtest::write_file(*dir_ / "mod.c", kModSource);
        ASSERT_TRUE(cvtest::compile_mips_c(*dir_ / "mod.c", *dir_ / "mod.o", {"-O2"}, error)) << error;
        N64Vuderu::pack::ModDescription description;
        ASSERT_TRUE(N64Vuderu::pack::parse_mod_description(
            cvtest::exports_description({std::begin(kFunctions), std::end(kFunctions)}), description, error))
            << error;
        N64Vuderu::pack::PackedMod packed;
        ASSERT_TRUE(cvtest::pack_object(*dir_ / "mod.o", description, *dir_ / "mod.elf", packed, error)) << error;
        context_ = new N64Vuderu::Context;
        // What the parser prints is captured and dropped. GoogleTest allows one capture per stream
        // at a time, so this one ends before the next begins.
        testing::internal::CaptureStdout();
        const auto parsed = N64Vuderu::parse_mod_symbols(packed.symbols, packed.image, {}, *context_);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(parsed, N64Vuderu::ModSymbolsResult::Good);
        // The section bytes are later read through context_->rom at each section's rom_addr, by
        // place() among others, so the image has to be stored here.
        context_->rom = packed.image;

        std::string unit;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        // The result is kept in a variable so that both captures end before the assertion can
        // return from the function.
        const bool written = cvtest::write_generated_unit(*context_, 0, "", unit, error);
        testing::internal::GetCapturedStdout();
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(written) << error;
        reference_ = new cvtest::GeneratedMod;
        ASSERT_TRUE(reference_->build(unit, dir_->path(), error)) << error;

        vuderu::mods::ModCodeHandleInputs inputs = vuderu::mods::runtime_code_handle_inputs(0);
        inputs.pause_self = &n64os::pause_self;
        // The counters are shared by all live generation, so they are cleared just before the
        // handle is built and read right after it; byte_loops_ then counts this mod's loops alone.
        N64Vuderu::reset_live_generator_counters();
        handle_ = new vuderu::mods::LiveVuderuilerCodeHandle(*context_, inputs, {}, {}, {}, false);
        ASSERT_TRUE(handle_->is_valid());
        byte_loops_ = N64Vuderu::live_generator_counters().byte_loops.load();
        // Each section is given the address it was linked at, the one place() copies it to.
        // Registers that hold pointers can only match the C build if both use the same addresses.
        for (size_t i = 0; i < context_->sections.size(); ++i)
            handle_->set_section_address(i, static_cast<int32_t>(context_->sections[i].ram_addr));
    }
    // Deleting a null pointer does nothing, so this also serves a setup that returned early.
    static void TearDownTestSuite() {
        delete handle_;
        delete reference_;
        delete context_;
        delete dir_;
    }
    void SetUp() override {
        if (!handle_ || !handle_->is_valid()) GTEST_SKIP() << "the MIPS cross toolchain is missing";
    }

    // Copies only the s.size bytes stored in the image. The bss that follows a section is not
    // written here, although the final comparison includes it.
    static void place(cvtest::RdramFixture& ram) {
        for (const N64Vuderu::Section& s : context_->sections) {
            const auto begin = context_->rom.begin() + s.rom_addr;
            ram.place_image(s.ram_addr, std::vector<uint8_t>(begin, begin + s.size));
        }
    }

    static inline cvtest::TempDir* dir_ = nullptr;
    static inline N64Vuderu::Context* context_ = nullptr;
    static inline cvtest::GeneratedMod* reference_ = nullptr;
    static inline vuderu::mods::LiveVuderuilerCodeHandle* handle_ = nullptr;
    static inline uint64_t byte_loops_ = 0;  // loops the handle's generation grouped
};

TEST_F(LiveMod, FunctionsLeaveTheRegistersAndMemoryOfTheCGeneratedBuild) {
    EXPECT_EQ(byte_loops_, 1u) << "copy_block's loop runs in groups";
    // The images are placed once, before the rounds. What count, fill and the copies write carries
    // over from call to call, so both memories must go through the same sequence of calls.
    static cvtest::RdramFixture ram_c, ram_live;
    place(ram_c);
    place(ram_live);
    // A fixed seed gives the same arguments on every run, so a failing name and round can be
    // reproduced.
    std::mt19937_64 rng(63);
    for (int round = 0; round < 200; ++round) {
        for (const char* name : kFunctions) {
            SCOPED_TRACE(testing::Message() << name << " round " << round);
            vuderu_context c;
            cvtest::init_context(c, false);
            // The first argument is -20..179, sign-extended to 64 bits as the MIPS keeps 32-bit
            // values. Negative and zero counts make the loops run no times.
            c.r4 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(rng() % 200) - 20));
            // The second argument is 1..9. It must stay positive, because loop_sum uses it as its
            // step, and copy_block, which stops only when d equals e, as its length.
            c.r5 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(rng() % 9) + 1));
            // Values 0..6 reach the switch cases, 7 and 8 the default.
            if (std::string(name) == "pick") c.r4 = rng() % 9;
            // The float stays within about -143..143, so the conversion to int in trunc_sum is
            // always in range.
            c.f12.u32l = std::bit_cast<uint32_t>(static_cast<float>(static_cast<int>(rng() % 2000) - 1000) / 7.0f);
            c.f14.u64 = std::bit_cast<uint64_t>(static_cast<double>(static_cast<int>(rng() % 2000) - 1000) / 3.0);
            vuderu_context l;
            std::memcpy(&l, &c, sizeof c);
            // f_odd depends on the address of the context it belongs to, so it is computed again
            // for l after the byte copy.
            l.f_odd = vuderu::odd_float_base(&l, false);

            // The C build through its own entry; the live function through the lookup.
            reference_->function(name)(ram_c.base(), &c);
            const uint32_t vram = reference_->vrams().at(name);
            // The search has no end test: every name in kFunctions must be a function of the
            // context.
            size_t index = 0;
            while (context_->functions[index].name != name) ++index;
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram),
                                                   std::get<vuderu_func*>(handle_->get_mod_function(index)));
            LOOKUP_FUNC(vram)(ram_live.base(), &l);
            // Gives the address back to the C build's function, so in the next pass only the
            // function under test is looked up as live code.
            vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), reference_->function(name));

            for (int r = 0; r < 32; ++r) ASSERT_EQ(vuderu_gprs(&c)[r], vuderu_gprs(&l)[r]) << "r" << r;
            // Walks the float registers as an array from f0 and compares bits, not values, so NaNs
            // and signed zeros must match too.
            for (int r = 0; r < 32; ++r) ASSERT_EQ((&c.f0)[r].u64, (&l.f0)[r].u64) << "f" << r;
        }
    }
    // Runs once after all rounds; since memory carries over, a wrong byte from any round can still
    // show here, in data or in bss.
    for (const N64Vuderu::Section& s : context_->sections)
        for (uint32_t i = 0; i < s.size + s.bss_size; ++i)
            ASSERT_EQ(ram_c.read_byte(s.ram_addr + i), ram_live.read_byte(s.ram_addr + i)) << std::hex << s.ram_addr + i;
    // The stack the functions used.
    EXPECT_EQ(std::memcmp(ram_c.base() + 0xE00000, ram_live.base() + 0xE00000, 0x100000), 0);
}

}  // namespace
