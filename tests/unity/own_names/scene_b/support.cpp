// Opens a namespace that test_steps.cpp opens too, beside its anonymous one.
namespace scene_b_support {
constexpr int kSteps = 9;
}  // namespace scene_b_support
