// The shared failure paths of gtest_shared_failures.h, compiled once.
#include "tests/game/gtest_shared_failures.h"

// Explicit instantiation definitions: these emit the code that the header's extern declarations
// leave out of the other units, so a test binary that uses a listed type has to link this one.
#define CV_GTEST_PRINTED(T) template std::string testing::PrintToString<T>(const T&);
#define CV_GTEST_EQ_FAILURE(A, B) \
    template testing::AssertionResult testing::internal::CmpHelperEQFailure<A, B>(const char*, const char*, const A&, const B&);
#define CV_GTEST_OP_FAILURE(A, B)                                                                                      \
    template testing::AssertionResult testing::internal::CmpHelperOpFailure<A, B>(const char*, const char*, const A&, \
                                                                                  const B&, const char*);
// Expanding the header's own lists keeps definitions and declarations matched entry for entry.
CV_GTEST_SHARED_PRINTED(CV_GTEST_PRINTED)
CV_GTEST_SHARED_EQ_PAIRS(CV_GTEST_EQ_FAILURE)
CV_GTEST_SHARED_OP_PAIRS(CV_GTEST_OP_FAILURE)
