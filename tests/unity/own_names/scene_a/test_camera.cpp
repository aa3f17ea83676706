// A namespace of its own, opened twice: its names meet no other file's.
#include <cstdint>

namespace scene_a_camera_test {
constexpr uint32_t kRoot = 1;
}  // namespace scene_a_camera_test

namespace scene_a_camera_test {
constexpr uint32_t kObject = kRoot + 1;
}  // namespace scene_a_camera_test
