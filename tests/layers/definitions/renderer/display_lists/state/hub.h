#pragma once
// The state: a hub whose completion is left to a folder above it, a function the
// processor defines, and an interface the processor fills.
#include "renderer/display_lists/records/command.h"
namespace VE64 {
class Hub {
public:
    void complete();
    void flush();
};
int stepCount(const Hub& hub);
class WalkCalls {
public:
    virtual void walk(const Command& command) = 0;

protected:
    ~WalkCalls() = default;
};
}  // namespace VE64
