// The C text as an executable reference: small mods compiled from C by the MIPS
// toolchain are translated, built for the host and run on an RDRAM fixture; the
// same MIPS object, linked into a harness, runs under qemu. Results and the
// memory the functions leave must agree, except where the translation fixes
// other results on purpose (NaN compares, round.w halves, out-of-range
// conversions, division by zero), which are checked as those fixed values.

#include "modcompiler/decode/mod_symbols.h"
#include "modcompiler/pack/mod_description.h"
#include "modcompiler/pack/packer.h"
#include "runtime/cop1_cs.h"
#include "runtime/overlays.h"

#include "tests/support/generated_mod.h"
#include "tests/support/mips_toolchain.h"
#include "tests/support/mod_package.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>

namespace {

using cvtest::MipsAbi;

// The compiler, linker, objdump and nm serve both ABIs, and the emulator depends on the ABI:
// qemu-mips runs o32 programs and qemu-mipsn32 runs n32 ones.
bool tools_present(MipsAbi abi) {
    return cvtest::find_tool("mips-linux-gnu-gcc") && cvtest::find_tool("mips-linux-gnu-ld") &&
           cvtest::find_tool("mips-linux-gnu-objdump") && cvtest::find_tool("mips-linux-gnu-nm") &&
           cvtest::find_tool(abi == MipsAbi::O32 ? "qemu-mips" : "qemu-mipsn32");
}

// GTEST_SKIP returns from the function it stands in, so this belongs at the top of a test body,
// before any tool is run. In a helper it would leave only the helper.
#define CV_NEED_TOOLS(abi) \
    if (!tools_present(abi)) GTEST_SKIP() << "the MIPS cross toolchain or qemu-user is missing (tools/setup.sh --all)"

// The C signatures the rows call.
enum class Sig {
    // The letters before the underscore are the parameters, the one after it the result. A new
    // value needs a case in prototype, harness and run_translated, and in both_nan if it returns
    // float or double. Without them the harness has no declaration or call for the row and the
    // translated run returns no words.
    II_I,  // int f(int, int)
    II_L,  // long long f(int, int)            (o32: v0:v1)
    II_F,  // float f(int, int)
    II_D,  // double f(int, int)
    FF_F,  // float f(float, float)
    DD_D,  // double f(double, double)
    FF_I,  // int f(float, float)
    DD_I,  // int f(double, double)
    FI_I,  // int f(float, int)
    FI_F,  // float f(float, int)
    DI_I,  // int f(double, int)
    MEM,   // int f(unsigned char* buffer, int k): the result, then the 32 bytes of the buffer
    LL_L,  // long long f(long long, long long) (n32)
    LL_D,  // double f(long long, long long)    (n32)
};

// One row, run twice: as a call in the harness under qemu and by run_translated on the host. sig
// decides how the raw bits of a and b are read, so all rows of one function must use the same sig.
struct Call {
    const char* fn;
    Sig sig;
    uint64_t a, b;  // integers, or float and double bit patterns
    // The result the translation fixes where MIPS (and qemu) give another.
    std::optional<uint64_t> fixed = std::nullopt;
};

// Single-precision bits in the low word with the high word 0, the same form in which the harness
// stores a float result: 1.0f gives 0x3F800000.
uint64_t fb(float f) { return std::bit_cast<uint32_t>(f); }
// A float argument is widened first, which is exact, so db(2.5f) gives the double bits of 2.5.
uint64_t db(double d) { return std::bit_cast<uint64_t>(d); }
// Keeps all 64 bits: -5 becomes 0xFFFFFFFFFFFFFFFB. Where the signature takes an int, the harness
// and run_translated cut it down themselves.
uint64_t sx(int64_t v) { return static_cast<uint64_t>(v); }
// Drops the upper half and sign-extends the lower, the form in which a 64-bit MIPS register holds
// a 32-bit value: 0x80800000 becomes 0xFFFFFFFF80800000.
uint64_t s32(uint64_t v) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); }

// A MEM row gives its result and 32 / 8 = 4 words of buffer. The harness places results by this
// number and compare walks them by it, so both have to use this function.
size_t result_words(Sig sig) { return sig == Sig::MEM ? 5 : 1; }

// Both results NaN of the signature's float type: the host's default NaN has
// another bit pattern than MIPS's, which is not a difference of value.
bool both_nan(Sig sig, uint64_t a, uint64_t b) {
    // Floats sit in the low 32 bits, doubles fill the word. If only one side is NaN the answer is
    // false and the row still fails, and integer results are always compared bit by bit.
    switch (sig) {
    case Sig::FF_F:
    case Sig::II_F:
    case Sig::FI_F:
        return std::isnan(std::bit_cast<float>(static_cast<uint32_t>(a))) &&
               std::isnan(std::bit_cast<float>(static_cast<uint32_t>(b)));
    case Sig::DD_D:
    case Sig::II_D:
    case Sig::LL_D: return std::isnan(std::bit_cast<double>(a)) && std::isnan(std::bit_cast<double>(b));
    default: return false;
    }
}

// Returns a format string with one %s for the function's name. The mod and the harness meet only
// at link time, so crc32 can be declared here with int although its source says unsigned: both
// travel in the same registers.
const char* prototype(Sig sig) {
    switch (sig) {
    case Sig::II_I: return "int %s(int, int);";
    case Sig::II_L: return "long long %s(int, int);";
    case Sig::II_F: return "float %s(int, int);";
    case Sig::II_D: return "double %s(int, int);";
    case Sig::FF_F: return "float %s(float, float);";
    case Sig::DD_D: return "double %s(double, double);";
    case Sig::FF_I: return "int %s(float, float);";
    case Sig::DD_I: return "int %s(double, double);";
    case Sig::FI_I: return "int %s(float, int);";
    case Sig::FI_F: return "float %s(float, int);";
    case Sig::DI_I: return "int %s(double, int);";
    case Sig::MEM: return "int %s(unsigned char*, int);";
    case Sig::LL_L: return "long long %s(long long, long long);";
    case Sig::LL_D: return "double %s(long long, long long);";
    }
    return "";
}

// The harness: every row's call, its results into out[], written at the end.
std::string harness(const std::vector<Call>& calls, MipsAbi abi) {
    std::ostringstream h;
    h << cvtest::harness_prelude(abi);
    h << "union F { unsigned u; float f; };\nunion D { u64 u; double d; };\n";
    // Functions appear in many rows but are declared once, with the signature of their first row.
    // The same pass adds up the size of out[].
    std::set<std::string> declared;
    size_t words = 0;
    for (const Call& c : calls) {
        words += result_words(c.sig);
        if (declared.insert(c.fn).second) {
            char line[160];
            std::snprintf(line, sizeof line, prototype(c.sig), c.fn);
            h << line << "\n";
        }
    }
    // Declaring the buffer as u64 words aligns it to 8 bytes and lets the MEM rows copy it out
    // word by word in the machine's own byte order.
    h << "static u64 out[" << words << "];\nstatic u64 buffer_words[4];\n";
    // The program starts at __start, the MIPS linker's default entry, with no C start code before
    // it. There is nothing to return to, so it has to end through cv_exit.
    h << "void __start(void) {\n    unsigned char* buf = (unsigned char*)buffer_words;\n    int i;\n";
    size_t at = 0;
    for (const Call& c : calls) {
        // Arguments are written as unsigned 64-bit decimals and narrowed by the casts in each
        // call: sx(-5) appears as 18446744073709551611ull, and (int) turns it back into -5.
        const std::string a = std::to_string(c.a) + "ull", b = std::to_string(c.b) + "ull";
        // A block per row, so that each can declare its own x, y and r.
        h << "    {\n";
        // int results pass through long long and are sign-extended, as s32 does on the host side.
        // Floats pass through the unions, which move the bits without converting the value, and a
        // single ends up with a zero upper half.
        switch (c.sig) {
        case Sig::II_I: h << "out[" << at << "] = (u64)(long long)" << c.fn << "((int)" << a << ", (int)" << b << ");\n"; break;
        case Sig::II_L: h << "out[" << at << "] = (u64)" << c.fn << "((int)" << a << ", (int)" << b << ");\n"; break;
        case Sig::II_F: h << "union F r; r.f = " << c.fn << "((int)" << a << ", (int)" << b << "); out[" << at << "] = r.u;\n"; break;
        case Sig::II_D: h << "union D r; r.d = " << c.fn << "((int)" << a << ", (int)" << b << "); out[" << at << "] = r.u;\n"; break;
        case Sig::FF_F:
            h << "union F x, y, r; x.u = " << a << "; y.u = " << b << "; r.f = " << c.fn << "(x.f, y.f); out[" << at << "] = r.u;\n";
            break;
        case Sig::DD_D:
            h << "union D x, y, r; x.u = " << a << "; y.u = " << b << "; r.d = " << c.fn << "(x.d, y.d); out[" << at << "] = r.u;\n";
            break;
        case Sig::FF_I:
            h << "union F x, y; x.u = " << a << "; y.u = " << b << "; out[" << at << "] = (u64)(long long)" << c.fn << "(x.f, y.f);\n";
            break;
        case Sig::DD_I:
            h << "union D x, y; x.u = " << a << "; y.u = " << b << "; out[" << at << "] = (u64)(long long)" << c.fn << "(x.d, y.d);\n";
            break;
        case Sig::FI_F: h << "union F x, r; x.u = " << a << "; r.f = " << c.fn << "(x.f, (int)" << b << "); out[" << at << "] = r.u;\n"; break;
        case Sig::FI_I: h << "union F x; x.u = " << a << "; out[" << at << "] = (u64)(long long)" << c.fn << "(x.f, (int)" << b << ");\n"; break;
        case Sig::DI_I: h << "union D x; x.u = " << a << "; out[" << at << "] = (u64)(long long)" << c.fn << "(x.d, (int)" << b << ");\n"; break;
        // The buffer is refilled before each row, so one row's stores can't reach the next. The
        // pattern i * 7 + 1 must be the same as in run_translated. The row's a is not used,
        // because the pointer takes its place.
        case Sig::MEM:
            h << "for (i = 0; i < 32; ++i) buf[i] = (unsigned char)(i * 7 + 1);\n"
              << "out[" << at << "] = (u64)(long long)" << c.fn << "(buf, (int)" << b << ");\n"
              << "for (i = 0; i < 4; ++i) out[" << at + 1 << " + i] = buffer_words[i];\n";
            break;
        case Sig::LL_L: h << "out[" << at << "] = (u64)" << c.fn << "((long long)" << a << ", (long long)" << b << ");\n"; break;
        case Sig::LL_D: h << "union D r; r.d = " << c.fn << "((long long)" << a << ", (long long)" << b << "); out[" << at << "] = r.u;\n"; break;
        }
        h << "    }\n";
        at += result_words(c.sig);
    }
    // All results go out in one write, as big-endian words, and compare puts them together in that
    // order.
    h << "    cv_write(out, sizeof out);\n    cv_exit(0);\n}\n";
    return h.str();
}

// Where the MEM rows' buffer lies in the emulated RDRAM. Each such row overwrites 32 bytes here,
// so a mod's image must not reach this address.
constexpr uint32_t kBuffer = 0x80800000;

// One row on the translated code; its result words.
std::vector<uint64_t> run_translated(const cvtest::GeneratedMod& mod, cvtest::RdramFixture& rdram, const Call& c,
                                     bool fr) {
    // Registers start fresh for each row, but rdram is shared by all rows, so a mod's globals keep
    // their values from row to row, as they do in the harness.
    vuderu_context ctx;
    cvtest::init_context(ctx, fr);
    switch (c.sig) {
    case Sig::II_I:
    case Sig::II_L:
    case Sig::II_F:
    case Sig::II_D:
        // The first two integer arguments are in a0 and a1, sign-extended as the hardware would
        // hold them.
        ctx.r4 = s32(c.a);
        ctx.r5 = s32(c.b);
        break;
    case Sig::FF_F:
    case Sig::FF_I:
        // In o32 the first two floating-point arguments travel in f12 and f14, not in neighbouring
        // registers.
        ctx.f12.u32l = static_cast<uint32_t>(c.a);
        ctx.f14.u32l = static_cast<uint32_t>(c.b);
        break;
    case Sig::DD_I:
    case Sig::DD_D:
        ctx.f12.u64 = c.a;
        ctx.f14.u64 = c.b;
        break;
    case Sig::FI_I:
    case Sig::FI_F:
        // The float takes the first argument slot, so the int moves to the second, a1, although a0
        // is left unused.
        ctx.f12.u32l = static_cast<uint32_t>(c.a);
        ctx.r5 = s32(c.b);
        break;
    case Sig::DI_I:
        // A double fills two o32 argument slots, those of a0 and a1, so the int that follows is in
        // a2. Passing it in r5 would hand the function a stale value.
        ctx.f12.u64 = c.a;
        ctx.r6 = s32(c.b);
        break;
    case Sig::MEM:
        // The same bytes as the harness writes, before every row.
        for (uint32_t i = 0; i < 32; ++i) rdram.write_byte(kBuffer + i, static_cast<uint8_t>(i * 7 + 1));
        ctx.r4 = s32(kBuffer);
        ctx.r5 = s32(c.b);
        break;
    case Sig::LL_L:
    case Sig::LL_D:
        // n32 passes a long long whole in one register, so nothing is sign-extended here.
        ctx.r4 = c.a;
        ctx.r5 = c.b;
        break;
    }
    // Checked first because the lookup below takes the address from a map whose at() throws on an
    // unknown name. The empty vector then stops compare at its size check.
    vuderu_func* fn = mod.function(c.fn);
    if (fn == nullptr) {
        ADD_FAILURE() << "no function " << c.fn;
        return {};
    }
    // Through the lookup, as generated callers reach it.
    LOOKUP_FUNC(mod.vrams().at(c.fn))(rdram.base(), &ctx);
    switch (c.sig) {
    case Sig::II_I:
    case Sig::FI_I:
    case Sig::FF_I:
    case Sig::DD_I:
    case Sig::DI_I: return {s32(ctx.r2)};
    // Big-endian o32 returns the high half in v0 and the low half in v1: 1 and 2 give
    // 0x0000000100000002. Both go through uint32_t, because a sign-extended v1 would fill the
    // upper half with ones.
    case Sig::II_L: return {(uint64_t{static_cast<uint32_t>(ctx.r2)} << 32) | static_cast<uint32_t>(ctx.r3)};
    case Sig::II_F:
    case Sig::FI_F:
    case Sig::FF_F: return {ctx.f0.u32l};
    case Sig::II_D:
    case Sig::DD_D:
    case Sig::LL_D: return {ctx.f0.u64};
    case Sig::LL_L: return {ctx.r2};
    // Reads the buffer back with the first byte highest, to match the big-endian words the harness
    // stored. An untouched buffer starts with 0x01080F161D242B32.
    case Sig::MEM: {
        std::vector<uint64_t> r = {s32(ctx.r2)};
        for (uint32_t w = 0; w < 4; ++w) {
            uint64_t v = 0;
            for (uint32_t i = 0; i < 8; ++i) v = (v << 8) | rdram.read_byte(kBuffer + 8 * w + i);
            r.push_back(v);
        }
        return r;
    }
    }
    return {};
}

// Compares every row of the oracle's output with the translated run.
// The context's functions as C text, built into a shared object in `dir`.
void build_generated(const N64Vuderu::Context& context, const std::filesystem::path& dir, cvtest::GeneratedMod& mod) {
    // Uses ASSERT, which returns only from this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The 0 is the base event index and the empty string
    // means no extra C in the unit.
    std::string unit, error;
    // Both captures are closed before the first assertion. gtest allows one capture per stream at
    // a time, and an early return in between would leave them open for the next test.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const bool written = cvtest::write_generated_unit(context, 0, "", unit, error);
    testing::internal::GetCapturedStdout();
    const std::string notes = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(written) << error << "\n" << notes;
    ASSERT_TRUE(mod.build(unit, dir, error)) << error;
}

// calls must be the vector the harness was made from, in the same order, since results are matched
// by position alone and functions with globals depend on the calls before them.
void compare(const std::vector<Call>& calls, const std::string& oracle, const cvtest::GeneratedMod& mod,
             cvtest::RdramFixture& rdram, bool fr) {
    size_t words = 0;
    for (const Call& c : calls) words += result_words(c.sig);
    // Eight bytes for each word. A harness that stopped early or wrote too much fails here, before
    // any byte is read at a wrong place.
    ASSERT_EQ(oracle.size(), words * 8);
    size_t at = 0;
    for (const Call& c : calls) {
        SCOPED_TRACE(testing::Message() << c.fn << "(0x" << std::hex << c.a << ", 0x" << c.b << ")");
        const std::vector<uint64_t> host = run_translated(mod, rdram, c, fr);
        ASSERT_EQ(host.size(), result_words(c.sig));
        for (size_t k = 0; k < host.size(); ++k, ++at) {
            uint64_t mips = 0;
            // The output is big-endian whatever the host is. The cast to uint8_t keeps a negative
            // char from setting all higher bits.
            for (int i = 0; i < 8; ++i) mips = (mips << 8) | static_cast<uint8_t>(oracle[at * 8 + i]);
            // A row with a fixed result checks two things: qemu must still give something else, so
            // an exception that is no longer needed shows up, and the host must give the fixed
            // value. For round.w.s of 2.5 qemu's result must not be 3 and the host's must be. Only
            // the result word is treated so, not the buffer.
            if (c.fixed && k == 0) {
                EXPECT_NE(mips, *c.fixed) << "no longer a deviation";
                EXPECT_EQ(host[k], *c.fixed) << std::hex << "qemu 0x" << mips;
            } else if (!both_nan(c.sig, host[k], mips)) {
                EXPECT_EQ(host[k], mips) << "word " << k << std::hex << ": host 0x" << host[k] << ", qemu 0x" << mips;
            }
        }
    }
    // The mod's functions that change the rounding mode restore it before returning. A mode left
    // behind would change the results of later rows and tests in this process.
    EXPECT_EQ(get_cop1_cs(), 0u) << "a row left the rounding mode changed";
}

// o32: the mod is linked with the mod linker script, packed, read back and translated.
void run_o32_mod(const std::string& source, const std::vector<Call>& calls,
                 const std::vector<std::string>& extra_flags = {}) {
    cvtest::TempDir dir;
    std::string error, oracle;
    // This comes first because it also leaves mod.o in the directory, which pack_object reads
    // below. Both runs thus use one and the same object, and a difference can't come from a second
    // compilation.
    ASSERT_TRUE(cvtest::run_oracle(source, harness(calls, MipsAbi::O32), MipsAbi::O32, extra_flags, dir.path(),
                                   oracle, error))
        << error;

    // The functions the rows call are exported, which gives them their names.
    std::set<std::string> names;
    // A set, because a function has many rows but must be exported once.
    for (const Call& c : calls) names.insert(c.fn);
    N64Vuderu::pack::ModDescription description;
    ASSERT_TRUE(N64Vuderu::pack::parse_mod_description(
        cvtest::exports_description(std::vector<std::string>(names.begin(), names.end())), description, error))
        << error;
    N64Vuderu::pack::PackedMod packed;
    ASSERT_TRUE(cvtest::pack_object(dir / "mod.o", description, dir / "mod.elf", packed, error)) << error;
    N64Vuderu::Context context;
    testing::internal::CaptureStdout();
    const auto parsed = N64Vuderu::parse_mod_symbols(packed.symbols, packed.image, {}, context);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(parsed, N64Vuderu::ModSymbolsResult::Good) << printed;
    // Jump-table analysis reads a switch's table words from context.rom, so the image has to be
    // there before the functions are translated.
    context.rom = packed.image;

    cvtest::GeneratedMod mod;
    ASSERT_NO_FATAL_FAILURE(build_generated(context, dir.path(), mod));

    cvtest::RdramFixture rdram;
    // Each section goes to the address it was linked for, so the absolute addresses in the code
    // reach its globals and constants. This is done once for all rows and not per row, so that
    // changes to globals last.
    for (const N64Vuderu::Section& s : context.sections)
        rdram.place_image(s.ram_addr, std::vector<uint8_t>(packed.image.begin() + s.rom_addr,
                                                           packed.image.begin() + s.rom_addr + s.size));
    // The o32 code runs with FR = 0, where a double takes an even and odd register pair.
    compare(calls, oracle, mod, rdram, false);
}

// Each function aims at one kind of code: loop_sum at loops, pick at a switch with seven
// neighbouring cases and a default, calls at calls inside the mod, wide at a 64-bit result in two
// registers, use_global at data that lives from one call to the next. helper is static and gets no
// row of its own.
const char* kIntegerMod = R"(
int global_counter;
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
    case 3: return v << 2;
    case 4: return v ^ 0x55;
    case 5: return v / 3;
    case 6: return v % 5;
    default: return -1;
    }
}
int calls(int a, int b) { return helper(a) + helper(b) * helper(a - b); }
int divs(int a, int b) { return a / b; }
int mods(int a, int b) { return a % b; }
int divu_(int a, int b) { return (int)((unsigned)a / (unsigned)b); }
int modu(int a, int b) { return (int)((unsigned)a % (unsigned)b); }
int mul_hi(int a, int b) { return (int)(((long long)a * b) >> 32); }
int mulu_hi(int a, int b) { return (int)(((unsigned long long)(unsigned)a * (unsigned)b) >> 32); }
int shifts(int a, int b) { return (a << (b & 31)) ^ (int)((unsigned)a >> (b & 31)) ^ (a >> (b & 31)) ^ (a >> 7); }
int compare(int a, int b) { return (a < b) + 2 * ((unsigned)a < (unsigned)b) + 4 * (a == b) + 8 * (a < 10) + 16 * ((unsigned)b < 10u); }
int narrow(int a, int b) {
    signed char c = (signed char)a; short h = (short)b; unsigned char uc = (unsigned char)a; unsigned short uh = (unsigned short)b;
    return c + h * 3 + uc * 5 + uh * 7;
}
int use_global(int a, int b) { global_counter += a; return global_counter * b; }
long long wide(int a, int b) { long long x = (long long)a * b; return (x + 0x100000000LL) ^ (x >> 3) ^ ((unsigned long long)x >> 60); }
/* Named like zlib's function, which the test program links: the mod's own must run. */
unsigned crc32(unsigned value, int n) {
    unsigned crc = ~0u;
    for (int i = 0; i < n; ++i) {
        crc ^= (value >> (i & 3) * 8) & 0xFF;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & -(crc & 1));
    }
    return ~crc;
}
)";

TEST(CReference, IntegersLoopsSwitchesCallsAndDivision) {
    CV_NEED_TOOLS(MipsAbi::O32);
    // Held in 64 bits so that it fits the int64_t pairs below without a cast.
    const int64_t kMin = std::numeric_limits<int32_t>::min();
    std::vector<Call> calls;
    // The step n % 3 + 1 is at least 1. A step of 0 would keep loop_sum from ending for any n
    // above 0.
    for (uint64_t n : {0, 1, 10, 37}) calls.push_back({"loop_sum", Sig::II_I, n, n % 3 + 1});
    // 0 to 6 take each case of the switch, 7 and 8 go past the table into the default.
    for (uint64_t k = 0; k <= 8; ++k) calls.push_back({"pick", Sig::II_I, k, sx(-1234 + 97 * int64_t(k))});
    for (int64_t a : {5, -5, 0, 0x7FFFFFFF}) calls.push_back({"calls", Sig::II_I, sx(a), sx(a / 2 - 3)});
    // All sign combinations, each read as signed and as unsigned: -100 by 7 leaves remainder -2 in
    // mods, but 2 in modu, where the dividend is 4294967196. The quotient of kMin by -1 doesn't
    // fit in 32 bits and is undefined for a plain C division on the host, so this pair checks that
    // the generated division handles it as qemu does.
    for (auto [a, b] : {std::pair<int64_t, int64_t>{100, 7}, {-100, 7}, {100, -7}, {kMin, 3}, {kMin, -1}, {7, 100}}) {
        calls.push_back({"divs", Sig::II_I, sx(a), sx(b)});
        calls.push_back({"mods", Sig::II_I, sx(a), sx(b)});
        calls.push_back({"divu_", Sig::II_I, sx(a), sx(b)});
        calls.push_back({"modu", Sig::II_I, sx(a), sx(b)});
    }
    // Division by zero: LO -1 (dividend >= 0) or 1, all ones unsigned; HI the dividend.
    calls.push_back({"divs", Sig::II_I, 5, 0, s32(-1)});
    calls.push_back({"divs", Sig::II_I, sx(-5), 0, 1});
    calls.push_back({"mods", Sig::II_I, sx(-5), 0, s32(-5)});
    calls.push_back({"divu_", Sig::II_I, 9, 0, s32(0xFFFFFFFF)});
    calls.push_back({"modu", Sig::II_I, 9, 0, 9});
    // Signed and unsigned products share their low half and differ in the high one: -3 * 5 has
    // high word -1 in mul_hi, while 0xFFFFFFFD * 5 has high word 4 in mulu_hi.
    for (auto [a, b] : {std::pair<int64_t, int64_t>{3, 5}, {-3, 5}, {kMin, kMin}, {0x12345678, 0x7654321}, {-1, -1}}) {
        calls.push_back({"mul_hi", Sig::II_I, sx(a), sx(b)});
        calls.push_back({"mulu_hi", Sig::II_I, sx(a), sx(b)});
        calls.push_back({"wide", Sig::II_L, sx(a), sx(b)});
    }
    // The function masks the count to five bits, so 32 acts as 0 and 63 as 31.
    for (int64_t b : {0, 1, 5, 31, 32, 63}) calls.push_back({"shifts", Sig::II_I, sx(-0x12345678), sx(b)});
    // Each comparison sets its own bit of the result, so a wrong one can be read off the value:
    // (-1, 2) gives 1 + 8 + 16 = 25, without the 2, because -1 is the largest value when unsigned.
    for (auto [a, b] : {std::pair<int64_t, int64_t>{1, 2}, {-1, 2}, {2, 2}, {20, -3}, {kMin, 9}})
        calls.push_back({"compare", Sig::II_I, sx(a), sx(b)});
    // Values that change when cut down. 0x1FF is -1 as signed char and 255 as unsigned char,
    // 0x18000 is -32768 as short and 32768 as unsigned short, so the first row gives -1 - 98304 +
    // 1275 + 229376 = 132346.
    for (auto [a, b] : {std::pair<int64_t, int64_t>{0x1FF, 0x18000}, {-1, -1}, {0x80, 0x7FFF}})
        calls.push_back({"narrow", Sig::II_I, sx(a), sx(b)});
    // The order of these rows matters: the counter runs through 3, 7 and -3, so the results are 9,
    // 21 and -9.
    for (int64_t a : {3, 4, -10}) calls.push_back({"use_global", Sig::II_I, sx(a), 3});
    // 0 skips the loop and gives 0. 9 goes twice around the value's four bytes and starts a third
    // time.
    for (int64_t n : {0, 1, 4, 9}) calls.push_back({"crc32", Sig::II_I, sx(0x12345678), sx(n)});
    run_o32_mod(kIntegerMod, calls);
}

// The conversions and compares are inline assembly so that exactly the named instruction is
// tested. CONVERT leaves the integer in a floating-point register and reads its bits through a
// union. In COMPARE, noreorder keeps the instructions in place and the nop fills the branch's
// delay slot. set_mode changes only the low two bits of the control register and returns the old
// value, which each user writes back, as compare demands at its end.
const char* kFloatMod = R"(
static unsigned set_mode(int mode) {
    unsigned old = __builtin_mips_get_fcsr();
    __builtin_mips_set_fcsr((old & ~3u) | (unsigned)(mode & 3));
    return old;
}
#define CONVERT(name, type, insn)                                                        \
    int name(type a, int mode) {                                                         \
        unsigned old = set_mode(mode);                                                   \
        union { float f; int i; } u;                                                     \
        __asm__ volatile(insn " %0,%1" : "=f"(u.f) : "f"(a));                            \
        __builtin_mips_set_fcsr(old);                                                    \
        return u.i;                                                                      \
    }
CONVERT(cvtw_s, float, "cvt.w.s")
CONVERT(cvtw_d, double, "cvt.w.d")
CONVERT(roundw_s, float, "round.w.s")
CONVERT(ceilw_s, float, "ceil.w.s")
CONVERT(floorw_d, double, "floor.w.d")
#define COMPARE(name, insn)                                                              \
    int name(float a, float b) {                                                         \
        int r;                                                                           \
        __asm__ volatile(".set push\n.set noreorder\n" insn " %1,%2\naddiu %0,$0,0\n"    \
                         "bc1f 1f\nnop\naddiu %0,$0,1\n1:\n.set pop"                      \
                         : "=&r"(r) : "f"(a), "f"(b));                                   \
        return r;                                                                        \
    }
COMPARE(c_ueq, "c.ueq.s")
COMPARE(c_un, "c.un.s")
COMPARE(c_ult, "c.ult.s")
COMPARE(c_ole, "c.ole.s")
float div_mode(float a, int mode) {
    unsigned old = set_mode(mode);
    float r = a / 3.0f;
    __builtin_mips_set_fcsr(old);
    return r;
}
float f_add(float a, float b) { return a + b; }
float fmix(float a, float b) { return a * b - a / b + 1.25f; }
double dmix(double a, double b) { return a * b + a / b - b * 0.1; }
double dsq(double a, double b) { return __builtin_sqrt(a) + __builtin_fabs(b) - (double)(float)b; }
float fsq(float a, float b) { return __builtin_sqrtf(a) * -b; }
int f2i(float a, int b) { return (int)a + b; }
int d2i(double a, int b) { return (int)a * b; }
float i2f(int a, int b) { return (float)a / (float)b; }
double i2d(int a, int b) { return (double)a * b + (double)(unsigned)b; }
int fcmp(float a, float b) { return (a < b) + 2 * (a <= b) + 4 * (a == b) + 8 * (a > b); }
int dcmp(double a, double b) { return (a < b) + 2 * (a <= b) + 4 * (a == b) + 8 * (a >= b); }
double fd(double a, double b) { float x = (float)a; return (double)(x * 2.0f) + b; }
)";

TEST(CReference, SingleAndDoubleArithmeticAndConversions) {
    CV_NEED_TOOLS(MipsAbi::O32);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int64_t kMin = std::numeric_limits<int32_t>::min();
    std::vector<Call> calls;
    // The last two pairs are the edge cases. 1e30 / 1e-30 overflows to infinity in single
    // precision but not in double. 0 / -0 is NaN, which both_nan lets pass whatever its bits, and
    // the two zeros compare equal, so fcmp gives 2 + 4 = 6.
    for (auto [a, b] : {std::pair<float, float>{1.5f, 2.25f}, {-3.0f, 0.1f}, {1e30f, 1e-30f}, {0.0f, -0.0f}}) {
        calls.push_back({"f_add", Sig::FF_F, fb(a), fb(b)});
        calls.push_back({"fmix", Sig::FF_F, fb(a), fb(b)});
        // fabs keeps -3 from turning the square root into NaN, which would hide the rest of the
        // expression.
        calls.push_back({"fsq", Sig::FF_F, fb(std::fabs(a)), fb(b)});
        calls.push_back({"fcmp", Sig::FF_I, fb(a), fb(b)});
        calls.push_back({"dmix", Sig::DD_D, db(a), db(b)});
        calls.push_back({"dsq", Sig::DD_D, db(std::fabs(a)), db(b)});
        calls.push_back({"dcmp", Sig::DD_I, db(a), db(b)});
        // The factor 1.1 gives a double that no float can hold exactly, so the narrowing inside fd
        // has to round.
        calls.push_back({"fd", Sig::DD_D, db(a * 1.1), db(b)});
        calls.push_back({"c_ole", Sig::FF_I, fb(a), fb(b)});
        calls.push_back({"c_ueq", Sig::FF_I, fb(a), fb(b)});
    }
    // Conversion to int drops the fraction: 2.7 gives 2 + 1 = 3 and -2.7 gives -2 - 4 = -6.
    for (auto [a, b] : {std::pair<float, int64_t>{2.7f, 1}, {-2.7f, -4}, {123456.9f, 0}}) {
        calls.push_back({"f2i", Sig::FI_I, fb(a), sx(b)});
        calls.push_back({"d2i", Sig::DI_I, db(a), sx(b)});
        // i2f divides by b, so the row with 0 uses 7 instead.
        calls.push_back({"i2f", Sig::II_F, sx(int64_t(a * 1000)), sx(b ? b : 7)});
        calls.push_back({"i2d", Sig::II_D, sx(int64_t(a * 1000)), sx(b)});
    }
    // Each rounding mode: conversions and a division whose last bit depends on it.
    for (uint64_t mode = 0; mode < 4; ++mode) {
        // Modes 0 to 3 are nearest, toward zero, up and down. For 2.5, cvt.w gives 2, 2, 3, 2 and
        // for -2.5 it gives -2, -2, -2, -3. ceil and floor carry their own direction and must give
        // the same result in all four modes.
        for (float v : {2.5f, -2.5f, 3.5f, 1.4f, -1.6f}) {
            calls.push_back({"cvtw_s", Sig::FI_I, fb(v), mode});
            calls.push_back({"cvtw_d", Sig::DI_I, db(v), mode});
            calls.push_back({"ceilw_s", Sig::FI_I, fb(v), mode});
            calls.push_back({"floorw_d", Sig::DI_I, db(v), mode});
        }
        // 1 / 3 is 0x3EAAAAAB when rounded to nearest or up and 0x3EAAAAAA toward zero or down.
        // The negative value tells toward zero from down.
        for (float v : {1.0f, -1.0f, 2.0f, 10.0f}) calls.push_back({"div_mode", Sig::FI_F, fb(v), mode});
    }
    // Away from halves the two roundings agree, here on 1 and -4, so these rows have no fixed
    // value.
    calls.push_back({"roundw_s", Sig::FI_I, fb(1.4f), 0});
    calls.push_back({"roundw_s", Sig::FI_I, fb(-3.6f), 0});
    // round.w: halves go away from zero here; MIPS goes to even.
    calls.push_back({"roundw_s", Sig::FI_I, fb(2.5f), 0, 3});
    calls.push_back({"roundw_s", Sig::FI_I, fb(-2.5f), 0, s32(-3)});
    // Out of range and NaN: the integer minimum (MIPS without the trap gives the maximum).
    calls.push_back({"f2i", Sig::FI_I, fb(1e10f), 0, s32(kMin)});
    calls.push_back({"f2i", Sig::FI_I, fb(nan), 0, s32(kMin)});
    // Below the range, where the integer minimum might be expected on MIPS too. It gives the
    // maximum here as well, so the row is still a deviation.
    calls.push_back({"cvtw_s", Sig::FI_I, fb(-1e10f), 0, s32(kMin)});
    calls.push_back({"cvtw_d", Sig::DI_I, db(3e9), 0, s32(kMin)});
    // Compares: unordered operands make c.ueq, c.un and c.ult true on MIPS; here they
    // behave as c.eq, the always-false c.f and c.olt.
    calls.push_back({"c_ueq", Sig::FF_I, fb(nan), fb(1.0f), 0});
    calls.push_back({"c_un", Sig::FF_I, fb(nan), fb(1.0f), 0});
    calls.push_back({"c_ult", Sig::FF_I, fb(nan), fb(1.0f), 0});
    // The two sides agree when both operands are ordered, and also when an ordered compare such as
    // c.ole meets NaN. These rows have no fixed value and give 0, 1 and 0.
    calls.push_back({"c_un", Sig::FF_I, fb(2.0f), fb(1.0f)});
    calls.push_back({"c_ult", Sig::FF_I, fb(0.5f), fb(1.0f)});
    calls.push_back({"c_ole", Sig::FF_I, fb(nan), fb(1.0f)});
    // The first flag lets gcc use the square root instruction without a call to the library, which
    // the mod doesn't have. The second keeps it from assuming the default rounding mode, which
    // div_mode changes.
    run_o32_mod(kFloatMod, calls, {"-fno-math-errno", "-frounding-math"});
}

// In the packed structs v lies one byte behind c and has no alignment, so the compiler must use
// unaligned accesses at p + k + 1. load_un with k = 0 reads bytes 1 to 4, 0x080F161D. The accesses
// stay inside the 32-byte buffer for every k the test uses.
const char* kUnalignedMod = R"(
struct __attribute__((packed)) P { char c; int v; };
struct __attribute__((packed)) H { char c; short v; };
int load_un(unsigned char* p, int k) { return ((struct P*)(p + k))->v; }
int store_un(unsigned char* p, int k) { ((struct P*)(p + k))->v = 0x11223344 + k; return 0; }
int load_half(unsigned char* p, int k) { return ((struct H*)(p + k))->v + p[k] - (signed char)p[k + 3]; }
int store_bytes(unsigned char* p, int k) { p[k] = (unsigned char)k; ((struct H*)(p + k + 4))->v = (short)(0xA5A5 ^ k); ((short*)p)[k & 7] = -2; ((int*)p)[k & 3] = ~k; return p[31]; }
)";

TEST(CReference, UnalignedAccessAtEveryAlignment) {
    CV_NEED_TOOLS(MipsAbi::O32);
    std::vector<Call> calls;
    // Eight offsets put each access at every alignment to a word twice.
    for (uint64_t k = 0; k < 8; ++k) {
        calls.push_back({"load_un", Sig::MEM, 0, k});
        calls.push_back({"store_un", Sig::MEM, 0, k});
        calls.push_back({"load_half", Sig::MEM, 0, k});
        calls.push_back({"store_bytes", Sig::MEM, 0, k});
    }
    run_o32_mod(kUnalignedMod, calls);
}

// dep_add and mod_event have no body here: the first is an import and the second an event.
// tail_import returns the import's result directly, so the compiler can jump to it instead of
// calling.
const char* kLinkedMod = R"(
extern int dep_add(int a, int b);
extern void mod_event(int v);
int counter;
int use_import(int a, int b) { counter += dep_add(a, b); mod_event(a); return counter; }
int tail_import(int a, int b) { return dep_add(a + 1, b); }
void on_hook(void) { counter = -1; }
int get_counter(void) { return counter; }
)";

// The four functions are exported so that the test can find them by name. on_hook is called by its
// name too, so the hook entry only has to get through packing and reading.
const char* kLinkedDescription = R"({
  "exports": ["use_import", "tail_import", "on_hook", "get_counter"],
  "imports": {"dep": ["dep_add"]},
  "events": ["mod_event"],
  "hooks": [{"function": "on_hook", "section_rom": "0x1000", "vram": "0x80010000"}]
})";

// Imports, events and a hook function: translated and run only (qemu would need the
// other mod). dep_add is the test's own function in the unit.
TEST(CReference, ImportsEventsAndSiblingCalls) {
    // Also asks for qemu, although this test does not run it.
    CV_NEED_TOOLS(MipsAbi::O32);
    cvtest::TempDir dir;
    std::string error;
    cvtest::write_file(dir / "mod.c", kLinkedMod);
    ASSERT_TRUE(cvtest::compile_mips_c(dir / "mod.c", dir / "mod.o", {}, error)) << error;
    N64Vuderu::pack::ModDescription description;
    ASSERT_TRUE(N64Vuderu::pack::parse_mod_description(kLinkedDescription, description, error)) << error;
    N64Vuderu::pack::PackedMod packed;
    ASSERT_TRUE(cvtest::pack_object(dir / "mod.o", description, dir / "mod.elf", packed, error)) << error;
    N64Vuderu::Context context;
    testing::internal::CaptureStdout();
    // The key 0x1000 is the section_rom that the hook in kLinkedDescription names. The reader
    // needs it to place the hook in a section.
    const auto parsed = N64Vuderu::parse_mod_symbols(packed.symbols, packed.image, {{0x1000, 5}}, context);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(parsed, N64Vuderu::ModSymbolsResult::Good) << printed;
    context.rom = packed.image;

    std::string unit;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // 40 is the base event index, chosen unlike 0 so that the recorded events show it was added.
    // The dep_add in the extra text returns a * 10 + b, where swapped arguments would change the
    // result.
    const bool written = cvtest::write_generated_unit(
        context, 40,
        "VUDERU_FUNC void dep_add(uint8_t* rdram, vuderu_context* ctx) {\n"
        "    ctx->r2 = ADD32(S32(ctx->r4) * 10, ctx->r5);\n}\n",
        unit, error);
    const std::string said = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(written) << error;
    // gcc's `return dep_add(...)` is a j with a 26-bit relocation to the import.
    EXPECT_NE(said.find("[Info] Tail call in tail_import"), std::string::npos) << said;
    // The text names the mod's own event number, 0. The base is added only when the code runs.
    EXPECT_NE(unit.find("vuderu_trigger_event(rdram, ctx, base_event_index + 0);"), std::string::npos);
    cvtest::GeneratedMod mod;
    ASSERT_TRUE(mod.build(unit, dir.path(), error)) << error;
    cvtest::RdramFixture rdram;
    for (const N64Vuderu::Section& s : context.sections)
        rdram.place_image(s.ram_addr, std::vector<uint8_t>(packed.image.begin() + s.rom_addr,
                                                           packed.image.begin() + s.rom_addr + s.size));

    // Each call gets fresh registers while rdram stays, so counter keeps its value from one call
    // to the next, on which the expected results below rely.
    auto call = [&](const char* name, int64_t a, int64_t b) {
        vuderu_context ctx;
        cvtest::init_context(ctx, false);
        ctx.r4 = sx(a);
        ctx.r5 = sx(b);
        LOOKUP_FUNC(mod.vrams().at(name))(rdram.base(), &ctx);
        return static_cast<int32_t>(ctx.r2);
    };
    // The list is shared by the whole process and may hold events of earlier tests.
    cvtest::triggered_events().clear();
    // 3 * 10 + 4 = 34 goes into counter, then -1 * 10 + 0 = -10 brings it to 24. Each call
    // triggers the event once, with number 40 + 0.
    EXPECT_EQ(call("use_import", 3, 4), 34);
    EXPECT_EQ(call("use_import", -1, 0), 24);
    EXPECT_EQ(cvtest::triggered_events(), (std::vector<uint32_t>{40, 40}));
    // (2 + 1) * 10 + 5 = 35, and counter is not touched.
    EXPECT_EQ(call("tail_import", 2, 5), 35);
    // Returns nothing of use. Its effect is seen through get_counter, which shows that both
    // functions reach the same word of memory.
    call("on_hook", 0, 0);
    EXPECT_EQ(call("get_counter", 0, 0), -1);
}

// n32: 64-bit registers and operations, FR = 1. The packer reads o32 objects only,
// so the translated functions are taken from the oracle program itself (leaf
// functions, no data of their own): their words, addresses and sizes.
void run_n32_mod(const std::string& source, const std::vector<Call>& calls) {
    cvtest::TempDir dir;
    std::string error, oracle;
    ASSERT_TRUE(cvtest::run_oracle(source, harness(calls, MipsAbi::N32), MipsAbi::N32, {}, dir.path(), oracle, error))
        << error;
    cvtest::RunOptions nm_options;
    // -S adds each symbol's size, without which the end of a function would be unknown.
    nm_options.args = {"-S", "--defined-only", (dir / "oracle").string()};
    const cvtest::RunResult nm = cvtest::run_program(*cvtest::find_tool("mips-linux-gnu-nm"), nm_options);
    ASSERT_EQ(nm.exit_status, 0) << nm.err;
    std::set<std::string> wanted;
    for (const Call& c : calls) wanted.insert(c.fn);
    N64Vuderu::Context context;
    N64Vuderu::Section section;
    // Starts at the highest address so that the first function found replaces it in the min below.
    section.ram_addr = UINT32_MAX;
    struct Found {
        std::string name;
        uint32_t vram, size;
    };
    std::vector<Found> found;
    std::istringstream lines(nm.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string address, size, type, name;
        // A symbol without a size prints only three fields, so the fourth read fails and the line
        // is skipped. Functions of the harness itself are not wanted and drop out too.
        if (!(fields >> address >> size >> type >> name) || !wanted.contains(name)) continue;
        found.push_back({name, static_cast<uint32_t>(std::stoul(address, nullptr, 16)),
                         static_cast<uint32_t>(std::stoul(size, nullptr, 16))});
        section.ram_addr = std::min(section.ram_addr, found.back().vram);
    }
    ASSERT_EQ(found.size(), wanted.size()) << nm.out;
    // Needs the final lowest address, so it can't be done in the loop above. Functions at 0x400100
    // with size 0x40 and at 0x400200 with size 0x20 give a section of 0x120 bytes. Whatever lies
    // between them is in the image but is not translated.
    for (const Found& f : found) section.size = std::max(section.size, f.vram + f.size - section.ram_addr);
    const std::vector<uint32_t> words =
        cvtest::objdump_section_words(dir / "oracle", ".text", section.ram_addr, section.size / 4, error);
    ASSERT_EQ(words.size(), section.size / 4) << error;
    // context.rom holds the image's bytes in big-endian order, so each word is taken apart from
    // the top.
    for (uint32_t w : words)
        for (int b = 24; b >= 0; b -= 8) context.rom.push_back(static_cast<uint8_t>(w >> b));
    context.sections.push_back(section);
    // The list for section 0 must exist before the loop below adds to it.
    context.section_functions.emplace_back();
    for (const Found& f : found) {
        N64Vuderu::Function function;
        function.name = f.name;
        function.vram = f.vram;
        // The image starts at the section's first function, so a function's offset in it is its
        // distance from ram_addr.
        function.rom = f.vram - section.ram_addr;
        // Function words are kept in the image's byte order as a little-endian host reads them:
        // 0x03E00008 is stored as 0x0800E003.
        for (uint32_t i = 0; i < f.size / 4; ++i) function.words.push_back(__builtin_bswap32(words[function.rom / 4 + i]));
        // size() is the index the function is about to get, so both lists must be filled before
        // the push_back.
        context.functions_by_vram[f.vram].push_back(context.functions.size());
        context.section_functions[0].push_back(context.functions.size());
        context.functions.push_back(std::move(function));
    }

    cvtest::GeneratedMod mod;
    ASSERT_NO_FATAL_FAILURE(build_generated(context, dir.path(), mod));
    // No image is placed, because the functions have no data of their own. The MEM rows use only
    // the buffer.
    cvtest::RdramFixture rdram;
    compare(calls, oracle, mod, rdram, true);
}

// Each function must be a leaf without constants or tables in a data section, because run_n32_mod
// takes over code only. load64_un folds the upper half into the lower, so that an error in either
// half shows in its int result.
const char* k64BitMod = R"(
typedef long long ll;
typedef unsigned long long ull;
struct __attribute__((packed)) Q { char c; ll v; };
ll add64(ll a, ll b) { return a + b - (a >> 3); }
ll mul64(ll a, ll b) { return a * b; }
ll mulu64(ll a, ll b) { return (ll)((ull)a * (ull)b) ^ (a * 3); }
ll div64(ll a, ll b) { return a / b; }
ll mod64(ll a, ll b) { return a % b; }
ll divu64(ll a, ll b) { return (ll)((ull)a / (ull)b); }
ll modu64(ll a, ll b) { return (ll)((ull)a % (ull)b); }
ll shifts64(ll a, ll b) {
    return (a << (b & 63)) ^ (ll)((ull)a >> (b & 63)) ^ (a >> (b & 63)) ^ (a >> 35) ^ (ll)((ull)a << 40) ^ (ll)((ull)a >> 33);
}
ll cmp64(ll a, ll b) { return (a < b) + 2 * ((ull)a < (ull)b) + 4 * (a == b) + 8 * (a < 100) + 16 * ((ull)b < 7); }
ll loop64(ll n, ll x) { ll s = 0; for (ll i = 0; i < n; ++i) s = s * 31 + (x ^ i); return s; }
ll narrow64(ll a, ll b) { return (int)a + (ll)(unsigned)b + (short)b; }
double l2d(ll a, ll b) { return (double)a - (double)b; }
double l2f(ll a, ll b) { return (double)(float)a + (double)(float)b; }
int load64_un(unsigned char* p, int k) { ll v = ((struct Q*)(p + k))->v; return (int)(v ^ (v >> 32)); }
int store64_un(unsigned char* p, int k) { ((struct Q*)(p + k))->v = 0x1122334455667788LL + k; return 0; }
)";

TEST(CReference, SixtyFourBitArithmeticForN32) {
    CV_NEED_TOOLS(MipsAbi::N32);
    const int64_t kMin = std::numeric_limits<int64_t>::min();
    std::vector<Call> calls;
    // kMin by -1 is again the quotient that doesn't fit. The large values need more bits than a
    // float or double can hold, so l2d and l2f have to round.
    const std::pair<int64_t, int64_t> pairs[] = {{5, 3}, {-5, 3}, {0x123456789ABCDEFLL, -0x1122334455LL},
                                                 {kMin, 7}, {kMin, -1}, {-1, -1}, {0x7FFFFFFFFFFFFFFFLL, 2}};
    for (auto [a, b] : pairs) {
        for (const char* fn : {"add64", "mul64", "mulu64", "div64", "mod64", "divu64", "modu64", "cmp64", "narrow64"})
            calls.push_back({fn, Sig::LL_L, sx(a), sx(b)});
        calls.push_back({"l2d", Sig::LL_D, sx(a), sx(b)});
        calls.push_back({"l2f", Sig::LL_D, sx(a), sx(b)});
    }
    // Counts on both sides of 32, where MIPS changes to other instructions for constant shifts. 64
    // is masked to 0 by the function.
    for (int64_t b : {0, 1, 31, 32, 33, 63, 64}) calls.push_back({"shifts64", Sig::LL_L, sx(-0x123456789ABCDEFLL), sx(b)});
    // The count is the first argument here and the value the second. A count of 0 skips the loop.
    for (int64_t n : {0, 1, 20}) calls.push_back({"loop64", Sig::LL_L, sx(n), sx(0x5555AAAA5555LL)});
    // Division by zero: LO -1 or 1 by the dividend's sign (all ones unsigned), HI the dividend.
    calls.push_back({"div64", Sig::LL_L, 5, 0, sx(-1)});
    calls.push_back({"div64", Sig::LL_L, sx(-5), 0, 1});
    calls.push_back({"mod64", Sig::LL_L, sx(-5), 0, sx(-5)});
    calls.push_back({"divu64", Sig::LL_L, 5, 0, ~uint64_t{0}});
    calls.push_back({"modu64", Sig::LL_L, 5, 0, 5});
    // Sixteen offsets put the 8-byte access at each alignment twice. The last one touches bytes 16
    // to 23, still inside the 32 that are compared.
    for (uint64_t k = 0; k < 16; ++k) {
        calls.push_back({"load64_un", Sig::MEM, 0, k});
        calls.push_back({"store64_un", Sig::MEM, 0, k});
    }
    run_n32_mod(k64BitMod, calls);
}

}  // namespace
