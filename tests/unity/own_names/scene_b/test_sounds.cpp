// Opens the same namespace as test_lights.cpp.
namespace shared_helpers {
constexpr int kSounds = 7;
}  // namespace shared_helpers
