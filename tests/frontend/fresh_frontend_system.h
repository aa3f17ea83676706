#pragma once
// A fresh owner of the menus' state for a test's or benchmark's lifetime (see
// tests/support/fresh_owner.h): no context shown, no UI state, no mod page, no
// program name, no renderer hooks. Every thread started under it must be done
// before it goes.

#include "frontend/frontend_system.h"
#include "tests/support/fresh_owner.h"

namespace cvtest {

using FreshFrontendSystem = FreshOwner<vuderuui::FrontendSystem>;

}  // namespace cvtest
