#pragma once
// The fixture of every test that uses the input library: each starts from the
// library's start state, whatever the tests before it in the same program left.

#include <gtest/gtest.h>

#include "input/input_state.h"

namespace cvtest {

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override { vuderuinput::reset_input_state(); }
};

}  // namespace cvtest
