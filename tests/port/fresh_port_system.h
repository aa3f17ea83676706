#pragma once
// A fresh owner of the port's state for a test's or benchmark's lifetime (see
// tests/support/fresh_owner.h): no audio device, no pak folder or images, no
// code sections loaded, no window, no texture packs, an empty HUD record. Every
// thread started under it must be done before it goes.

#include "port/port_system.h"
#include "tests/support/fresh_owner.h"

namespace cvtest {

using FreshPortSystem = FreshOwner<cv::PortSystem>;

}  // namespace cvtest
