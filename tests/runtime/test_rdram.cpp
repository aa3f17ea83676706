/*
 * Checks that N64 addresses reach the right bytes of RDRAM although each 32-bit word is kept in
 * host order. Values are stored at one width and read back at another, so a byte put in the wrong
 * place shows up.
 */
#include "runtime/rdram.h"

#include <gtest/gtest.h>

#include "tests/support/rdram_fixture.h"

using namespace vuderu;

TEST(Rdram, NarrowAccessesSeeTheBigEndianBytesOfAWord) {
    cvtest::RdramFixture mem;
    uint8_t* r = mem.rdram();
    store_u32(r, 0x80001000, 0x11223344);
    EXPECT_EQ(load_u8(r, 0x80001000), 0x11);
    EXPECT_EQ(load_u8(r, 0x80001003), 0x44);
    EXPECT_EQ(load_u16(r, 0x80001000), 0x1122);
    EXPECT_EQ(load_u16(r, 0x80001002), 0x3344);
    store_u8(r, 0x80001001, 0xAA);
    store_u16(r, 0x80001002, 0xBEEF);
    EXPECT_EQ(load_u32(r, 0x80001000), 0x11AABEEFu);
    // The word is kept as a host word at its offset.
    uint32_t host;
    std::memcpy(&host, r + 0x1000, 4);
    EXPECT_EQ(host, 0x11AABEEFu);
}

TEST(Rdram, WideAndSignedAccesses) {
    cvtest::RdramFixture mem;
    uint8_t* r = mem.rdram();
    // The high word 0x01020304 must sit at the lower address, as on the N64.
    store_u64(r, 0x80000008, 0x0102030405060708ull);
    EXPECT_EQ(load_u32(r, 0x80000008), 0x01020304u);
    EXPECT_EQ(load_u64(r, 0x80000008), 0x0102030405060708ull);
    store_u32(r, 0x80000010, 0xFFFF8000u);
    // The halfword at offset 2 of 0xFFFF8000 is 0x8000, which sign-extends to -32768.
    EXPECT_EQ(load_s16(r, 0x80000012), -32768);
    EXPECT_EQ(load_s8(r, 0x80000010), -1);
    store_f32(r, 0x80000014, 1.5f);
    EXPECT_EQ(load_u32(r, 0x80000014), 0x3FC00000u);
    EXPECT_EQ(load_f32(r, 0x80000014), 1.5f);
    // Addresses are taken in 32 bits: the KSEG1 mirror is not folded here.
    EXPECT_EQ(rdram_at(r, 0x80000010), r + 0x10);
}
