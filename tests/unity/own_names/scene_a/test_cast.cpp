// Two namespaces of its own, one nested in a product namespace's name.
namespace game::scene_a_cast_test {
constexpr int kRoot = 2;
}  // namespace game::scene_a_cast_test
namespace scene_a_cast_steps_test {
namespace rows {
constexpr int kObject = 3;
}  // namespace rows
}  // namespace scene_a_cast_steps_test
