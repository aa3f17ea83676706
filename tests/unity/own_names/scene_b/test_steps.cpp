// An anonymous namespace at the top, and the namespace support.cpp opens.
namespace {
constexpr int kRows = 10;
}  // namespace
namespace scene_b_support {
constexpr int kMore = kRows + 1;
}  // namespace scene_b_support
