#pragma once
// Reading one member of a mod's JSON documents ("mod.json", an option's schema):
// an absent member is an error only when it is required, one of the wrong type
// always is; a failure names the key in `error_param`. Each document reports with
// its own pair of codes.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/mods/mod_errors.h"

namespace vuderu::mods::json_fields {

struct Codes {
    ModOpenError missing;
    ModOpenError wrong_type;
};

inline ModOpenError fail(std::string& error_param, std::string param, ModOpenError error) {
    error_param = std::move(param);
    return error;
}

inline bool is_string_array(const nlohmann::json& value) {
    if (!value.is_array()) return false;
    for (const nlohmann::json& element : value) {
        if (!element.is_string()) return false;
    }
    return true;
}

// A string, number (double), bool or array of strings (appended to `out`). An
// absent member leaves `out` alone.
template <class T>
ModOpenError get(const nlohmann::json& doc, const char* key, bool required, T& out, std::string& error_param,
                 Codes codes) {
    const auto it = doc.find(key);
    if (it == doc.end()) return required ? fail(error_param, key, codes.missing) : ModOpenError::Good;
    bool right_type;
    if constexpr (std::is_same_v<T, std::string>) right_type = it->is_string();
    else if constexpr (std::is_same_v<T, double>) right_type = it->is_number();
    else if constexpr (std::is_same_v<T, bool>) right_type = it->is_boolean();
    else {
        static_assert(std::is_same_v<T, std::vector<std::string>>, "a member type the mod documents do not use");
        right_type = is_string_array(*it);
    }
    if (!right_type) return fail(error_param, key, codes.wrong_type);
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        for (const nlohmann::json& element : *it) out.push_back(element.get<std::string>());
    } else {
        out = it->get<T>();
    }
    return ModOpenError::Good;
}

}  // namespace vuderu::mods::json_fields
