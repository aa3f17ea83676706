// Code file 14 says it is file 15.
namespace game::area_10 {
inline constexpr uint32_t kFile = 15;
}
