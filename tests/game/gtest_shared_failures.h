/*
 * Keeps three lists of types as macros that take another macro X and apply it to each entry. Here
 * the lists expand to extern template declarations, which tell a unit not to instantiate those
 * functions itself; gtest_shared_failures.cpp expands the same lists to the matching definitions.
 * To share another type or pair, add it to a list and both sides follow. An entry may stand only
 * once in its list, because a second explicit instantiation definition of the same function is an
 * error. A pair that isn't listed still works: the unit that compares it instantiates the code as
 * usual.
 */
#pragma once
// The failure messages of GoogleTest's comparisons for the operand types the
// game's tests compare most, compiled once (gtest_shared_failures.cpp) instead
// of in every test unit: a pair's message code (both values printed) is
// template code each unit comparing such values would otherwise compile again.
// Only the failure paths and printers are shared; every comparison is still
// made where the test makes it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gametest::shared_failures {
using Floats3 = std::array<float, 3>;
using Words3 = std::array<uint32_t, 3>;
using Bytes = std::vector<uint8_t>;
using Halves = std::vector<uint16_t>;
using Ints = std::vector<int32_t>;
using Words = std::vector<uint32_t>;
using Floats = std::vector<float>;
using WordLists = std::vector<std::vector<uint32_t>>;
using Strings = std::vector<std::string>;
}  // namespace gametest::shared_failures

// The values printed in a failure message.
#define CV_GTEST_SHARED_PRINTED(X)              \
    X(unsigned int)                             \
    X(unsigned long)                            \
    X(int)                                      \
    X(unsigned short)                           \
    X(unsigned char)                            \
    X(float)                                    \
    X(short)                                    \
    X(bool)                                     \
    X(gametest::shared_failures::Words)         \
    X(gametest::shared_failures::Bytes)         \
    X(gametest::shared_failures::Ints)
// (lhs, rhs) of EXPECT_EQ / ASSERT_EQ.
#define CV_GTEST_SHARED_EQ_PAIRS(X)                                                       \
    X(unsigned int, unsigned int)                                                         \
    X(unsigned long, unsigned int)                                                        \
    X(int, int)                                                                           \
    X(unsigned long, unsigned long)                                                       \
    X(unsigned short, unsigned int)                                                       \
    X(unsigned char, unsigned int)                                                        \
    X(float, float)                                                                       \
    X(unsigned short, unsigned short)                                                     \
    X(unsigned char, unsigned char)                                                       \
    X(unsigned char, int)                                                                 \
    X(unsigned short, int)                                                                \
    X(short, int)                                                                         \
    X(bool, bool)                                                                         \
    X(short, short)                                                                       \
    X(unsigned int, unsigned char)                                                        \
    X(long, int)                                                                          \
    X(unsigned int, unsigned short)                                                       \
    X(int, unsigned int)                                                                  \
    X(gametest::shared_failures::Words, gametest::shared_failures::Words)                 \
    X(gametest::shared_failures::Bytes, gametest::shared_failures::Bytes)                 \
    X(gametest::shared_failures::Ints, gametest::shared_failures::Ints)                   \
    X(gametest::shared_failures::Floats, gametest::shared_failures::Floats)               \
    X(gametest::shared_failures::Halves, gametest::shared_failures::Halves)               \
    X(gametest::shared_failures::Floats3, gametest::shared_failures::Floats3)             \
    X(gametest::shared_failures::Words3, gametest::shared_failures::Words3)               \
    X(gametest::shared_failures::WordLists, gametest::shared_failures::WordLists)         \
    X(gametest::shared_failures::Strings, gametest::shared_failures::Strings)
// (lhs, rhs) of EXPECT_NE / _LT / _LE / _GT / _GE (and the ASSERT_ forms).
#define CV_GTEST_SHARED_OP_PAIRS(X) \
    X(unsigned int, unsigned int)   \
    X(unsigned long, unsigned long) \
    X(float, float)                 \
    X(unsigned long, unsigned int)  \
    X(int, int)                     \
    X(unsigned char, unsigned int)

// T must be a single macro argument. A type such as std::array<float, 3> written out in a list
// would be split at its comma, which is why the lists name such types through aliases like
// Floats3.
#define CV_GTEST_PRINTED_EXTERN(T) extern template std::string testing::PrintToString<T>(const T&);
// GoogleTest calls this function only once an equality check has failed. A and B are the operand
// types exactly as deduced, and their order counts: (unsigned char, unsigned int) doesn't cover
// (unsigned int, unsigned char), so both are listed. For example, comparing a uint16_t with the
// literal 7 uses the pair (unsigned short, int).
#define CV_GTEST_EQ_FAILURE_EXTERN(A, B)                                                     \
    extern template testing::AssertionResult testing::internal::CmpHelperEQFailure<A, B>( \
        const char*, const char*, const A&, const B&);
// One instantiation serves all five ordering and inequality checks for a pair, since the operator
// arrives as text in the last parameter. The parameter list has to match GoogleTest's own
// declaration, or the instantiation names no template and fails to compile.
#define CV_GTEST_OP_FAILURE_EXTERN(A, B)                                                     \
    extern template testing::AssertionResult testing::internal::CmpHelperOpFailure<A, B>( \
        const char*, const char*, const A&, const B&, const char*);
// These expansions must reach a unit before its first comparison of a listed type, because an
// explicit instantiation may not be declared after an implicit one has been made. The helper
// macros are dropped afterwards, while the lists stay defined for the .cpp file.
CV_GTEST_SHARED_PRINTED(CV_GTEST_PRINTED_EXTERN)
CV_GTEST_SHARED_EQ_PAIRS(CV_GTEST_EQ_FAILURE_EXTERN)
CV_GTEST_SHARED_OP_PAIRS(CV_GTEST_OP_FAILURE_EXTERN)
#undef CV_GTEST_PRINTED_EXTERN
#undef CV_GTEST_EQ_FAILURE_EXTERN
#undef CV_GTEST_OP_FAILURE_EXTERN
