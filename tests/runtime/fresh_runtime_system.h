#pragma once
// A fresh owner of the runtime's records of a run for a test's lifetime (see
// tests/support/fresh_owner.h): no game registered or current, status None, no
// microcode choice, no save type, no ROM image, no dump found valid.

#include "runtime/runtime_system.h"
#include "tests/support/fresh_owner.h"

namespace cvtest {

using FreshRuntimeSystem = FreshOwner<vuderu::RuntimeSystem>;

}  // namespace cvtest
