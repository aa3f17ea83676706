/*
 * Holds 13, the number registry() keys the area_00 routines by.
 */
namespace game::area_00 {
inline constexpr uint32_t kFile = 13;
}
