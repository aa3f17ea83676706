#pragma once
// Below the interpreter: a class of the frame pipeline.
namespace VE64 {
class Estimator {
public:
    void add(int light);
};
}  // namespace VE64
