#pragma once
// The step kit's own tuple: a table's forms and rows are packs of values read by
// position. std::tuple costs the compiler a stack of constraint checks for every
// type it is made of (its constructors), and scripts are tables of thousands of
// clauses; a pack's one constructor takes its items as they are, each item a
// base of its own, so taking item I is one lookup.
#include <cstddef>
#include <utility>

namespace game::steps {

template <std::size_t I, class T>
struct PackItem {
    T value;
};
template <class Seq, class... T>
struct PackItems;
template <std::size_t... I, class... T>
struct PackItems<std::index_sequence<I...>, T...> : PackItem<I, T>... {
    constexpr PackItems() : PackItem<I, T>{}... {}
    constexpr PackItems(const T&... items)
        requires(sizeof...(T) > 0)
        : PackItem<I, T>{items}... {}
};

template <class... T>
struct Pack : PackItems<std::index_sequence_for<T...>, T...> {
    using PackItems<std::index_sequence_for<T...>, T...>::PackItems;
};
template <class... T>
Pack(T...) -> Pack<T...>;

template <std::size_t I, class T>
constexpr const T& get(const PackItem<I, T>& item) {
    return item.value;
}

template <class P>
inline constexpr std::size_t pack_size_v = 0;
template <class... T>
inline constexpr std::size_t pack_size_v<Pack<T...>> = sizeof...(T);

// f(item 0, item 1, ...).
template <class F, class... T>
constexpr decltype(auto) apply(F&& f, const Pack<T...>& p) {
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> decltype(auto) {
        return f(get<I>(p)...);
    }(std::index_sequence_for<T...>{});
}

// The items of a, then those of b.
template <class... A, class... B>
constexpr Pack<A..., B...> pack_cat(const Pack<A...>& a, const Pack<B...>& b) {
    return [&]<std::size_t... I, std::size_t... J>(std::index_sequence<I...>, std::index_sequence<J...>) {
        return Pack<A..., B...>{get<I>(a)..., get<J>(b)...};
    }(std::index_sequence_for<A...>{}, std::index_sequence_for<B...>{});
}
template <class A, class B, class C, class... More>
constexpr auto pack_cat(const A& a, const B& b, const C& c, const More&... more) {
    return pack_cat(pack_cat(a, b), c, more...);
}

}  // namespace game::steps
