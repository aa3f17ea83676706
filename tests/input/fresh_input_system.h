#pragma once
// A fresh owner of the input library's state for a test's or benchmark's
// lifetime (see tests/support/fresh_owner.h).

#include "input/input_system.h"
#include "tests/support/fresh_owner.h"

namespace cvtest {

using FreshInputSystem = FreshOwner<vuderuinput::InputSystem>;

}  // namespace cvtest
