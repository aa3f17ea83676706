#pragma once
// The processor fills the state's interface.
#include "renderer/display_lists/state/hub.h"
namespace VE64 {
class Walk final : public WalkCalls {
public:
    void walk(const Command& command) override;
};
}  // namespace VE64
