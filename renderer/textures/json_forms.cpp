/*
 * Converts vectors and RDP descriptors to and from JSON through overloads the JSON library finds
 * by argument type. Descriptor members are read through one helper, so missing and oversized
 * numbers are treated alike for both descriptor types. The keys a writer uses must stay the same
 * as its reader's, as a key that differs reads back as 0 without an error.
 */
#include "renderer/textures/json_forms.h"

#include <nlohmann/json.hpp>

namespace VE64 {

namespace {

template <typename T>
void readMember(const nlohmann::json& j, const char* name, T& field) {
    // The default's type makes the library convert to int32_t before the cast narrows it: 257 read
    // into an unsigned 8-bit field becomes 1. A member that is present but not convertible to a
    // number throws instead of giving 0.
    field = static_cast<T>(j.value(name, int32_t(0)));
}

}  // namespace

void to_json(nlohmann::json& j, const float3& v) { j = nlohmann::json::array({double(v.x), double(v.y), double(v.z)}); }

void from_json(const nlohmann::json& j, float3& v) {
    v.x = j.at(0).get<float>();
    v.y = j.at(1).get<float>();
    v.z = j.at(2).get<float>();
}

void to_json(nlohmann::json& j, const float4& v) {
    j = nlohmann::json::array({double(v.x), double(v.y), double(v.z), double(v.w)});
}

// Elements are stored as they are read, so an array of three numbers changes x, y and z before
// at(3) throws.
void from_json(const nlohmann::json& j, float4& v) {
    v.x = j.at(0).get<float>();
    v.y = j.at(1).get<float>();
    v.z = j.at(2).get<float>();
    v.w = j.at(3).get<float>();
}

void to_json(nlohmann::json& j, const TileDescriptor& t) {
    j = {{"fmt", t.fmt},       {"siz", t.siz},       {"line", t.line},     {"tmem", t.tmem},
         {"palette", t.palette}, {"cms", t.cms},     {"cmt", t.cmt},       {"masks", t.masks},
         {"maskt", t.maskt},   {"shifts", t.shifts}, {"shiftt", t.shiftt}, {"uls", t.uls},
         {"ult", t.ult},       {"lrs", t.lrs},       {"lrt", t.lrt}};
}

void from_json(const nlohmann::json& j, TileDescriptor& t) {
    readMember(j, "fmt", t.fmt);
    readMember(j, "siz", t.siz);
    readMember(j, "line", t.line);
    readMember(j, "tmem", t.tmem);
    readMember(j, "palette", t.palette);
    readMember(j, "cms", t.cms);
    readMember(j, "cmt", t.cmt);
    readMember(j, "masks", t.masks);
    readMember(j, "maskt", t.maskt);
    readMember(j, "shifts", t.shifts);
    readMember(j, "shiftt", t.shiftt);
    readMember(j, "uls", t.uls);
    readMember(j, "ult", t.ult);
    readMember(j, "lrs", t.lrs);
    readMember(j, "lrt", t.lrt);
}

void to_json(nlohmann::json& j, const ImageDescriptor& i) {
    j = {{"address", i.address}, {"fmt", i.fmt}, {"siz", i.siz}, {"width", i.width}};
}

void from_json(const nlohmann::json& j, ImageDescriptor& i) {
    readMember(j, "address", i.address);
    readMember(j, "fmt", i.fmt);
    readMember(j, "siz", i.siz);
    readMember(j, "width", i.width);
}

}  // namespace VE64
