#pragma once
// A fresh owner of the OS emulation's state for a test's or benchmark's
// lifetime (see tests/support/fresh_owner.h): no exit asked, empty running and
// external queues, no callbacks, no events registered, the wall clock. Every
// emulation thread started under it must be joined before it goes.

#include "os/os_system.h"
#include "tests/support/fresh_owner.h"

namespace cvtest {

using FreshOsSystem = FreshOwner<n64os::OsSystem>;

}  // namespace cvtest
