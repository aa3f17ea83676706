/*
 * Holds 12, the number registry() keys the encounter_extras routines by.
 */
namespace game::encounter_extras {
inline constexpr uint32_t kFile = 12;
}
