/*
 * Numbers two modules, 58 and 98, in separate namespaces so both can use the name kFile.
 */
namespace game::kind_modules {
namespace file58 {
inline constexpr uint32_t kFile = 58;
}
namespace file98 {
inline constexpr uint32_t kFile = 98;
}
}
