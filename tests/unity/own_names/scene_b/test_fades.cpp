// An anonymous namespace written at the line's start, here nested, counts as
// one at the top: its names may be the unit's.
namespace scene_b_fades_test {
constexpr int kRoot = 4;
namespace {
constexpr int kObject = 5;
}  // namespace
}  // namespace scene_b_fades_test
