#pragma once
// The ground of the interpreter.
namespace VE64 {
struct Command {
    int word;
};
}  // namespace VE64
