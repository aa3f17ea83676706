// A namespace another file opens too.
namespace shared_helpers {
constexpr int kLights = 6;
}  // namespace shared_helpers
