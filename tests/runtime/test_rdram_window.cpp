// The RDRAM window's layout in the process: what the generated code may reach from
// the base is reserved (without access, so it costs no memory), only the first
// 512 MiB are readable and writable, and a release gives all of it back.

#include "runtime/rdram_window.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Mapping {
    uintptr_t start = 0, end = 0;
    std::string perms;
};

std::vector<Mapping> mappings() {
    std::vector<Mapping> out;
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        std::istringstream in(line);
        std::string range;
        Mapping m;
        in >> range >> m.perms;
        const size_t dash = range.find('-');
        m.start = std::stoull(range.substr(0, dash), nullptr, 16);
        m.end = std::stoull(range.substr(dash + 1), nullptr, 16);
        out.push_back(m);
    }
    return out;
}

// Whether [from, to) lies wholly in mappings whose permissions start with `perms`
// (adjacent mappings of the same kind may have been merged with it).
bool covered(const std::vector<Mapping>& maps, uintptr_t from, uintptr_t to, const std::string& perms) {
    for (uintptr_t at = from; at < to;) {
        bool found = false;
        for (const Mapping& m : maps)
            if (m.start <= at && at < m.end) {
                if (m.perms.compare(0, perms.size(), perms) != 0) return false;
                at = m.end;
                found = true;
                break;
            }
        if (!found) return false;
    }
    return true;
}

bool mapped(const std::vector<Mapping>& maps, uintptr_t at) {
    for (const Mapping& m : maps)
        if (m.start <= at && at < m.end) return true;
    return false;
}

constexpr uintptr_t kMiB = 1u << 20;
constexpr uintptr_t kGiB = 1u << 30;

}  // namespace

TEST(RdramReservation, ReservesWhatAddressesAndOffsetsReachAroundTheOpenMemory) {
    uint8_t* base = vuderu::reserve_rdram_window();
    ASSERT_NE(base, nullptr);
    const uintptr_t b = reinterpret_cast<uintptr_t>(base);
    const std::vector<Mapping> maps = mappings();
    // The live code places address A at base + (A - 0x80000000) from a 32-bit value
    // zero-extended, with a signed 16-bit offset: 2 GiB and 32 KiB below the base.
    EXPECT_TRUE(covered(maps, b - 2 * kGiB - 0x8000, b, "---"));
    EXPECT_TRUE(covered(maps, b, b + 512 * kMiB, "rw-"));
    // The C form reaches base + any 32-bit offset.
    EXPECT_TRUE(covered(maps, b + 512 * kMiB, b + 4 * kGiB, "---"));

    // The open memory is not backed until touched.
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(512 * kMiB / page);
    ASSERT_EQ(::mincore(base, 512 * kMiB, resident.data()), 0);
    size_t backed = 0;
    for (unsigned char r : resident) backed += r & 1;
    EXPECT_EQ(backed, 0u);

    base[0] = 1;
    base[8 * kMiB] = 2;
    base[512 * kMiB - 1] = 3;
    EXPECT_EQ(base[0] + base[8 * kMiB] + base[512 * kMiB - 1], 6);

    ASSERT_TRUE(vuderu::release_rdram_window(base));
    const std::vector<Mapping> after = mappings();
    EXPECT_FALSE(mapped(after, b - 2 * kGiB - 0x8000));
    EXPECT_FALSE(mapped(after, b - 1));
    EXPECT_FALSE(mapped(after, b));
    EXPECT_FALSE(mapped(after, b + 4 * kGiB - 1));
}

TEST(RdramReservation, AnAccessBelowTheBaseOrPastTheOpenMemoryFaults) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    uint8_t* base = vuderu::reserve_rdram_window();
    ASSERT_NE(base, nullptr);
    volatile uint8_t* v = base;
    EXPECT_DEATH(v[-static_cast<ptrdiff_t>(2 * kGiB)] = 1, "");
    EXPECT_DEATH(v[-1] = 1, "");
    EXPECT_DEATH(v[512 * kMiB] = 1, "");
    EXPECT_DEATH(v[4 * kGiB - 1] = 1, "");
    EXPECT_TRUE(vuderu::release_rdram_window(base));
}
