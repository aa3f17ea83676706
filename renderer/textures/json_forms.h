#pragma once
// JSON forms of the renderer tools' values, through the JSON library's per-type
// hooks (a value assigns to a JSON value and reads back from one directly):
// vectors as arrays of numbers, the RDP's tile descriptors and texture image as
// objects of unsigned integers (the texture dump's side files use these).
#include <nlohmann/json_fwd.hpp>

#include "renderer/base/rdp_types.h"
#include "renderer/textures/pixel_conversions.h"

namespace VE64 {

// Written as [x, y, z] (each widened to a double); read from elements 0-2 of an
// array, each a number or a boolean; further elements are not read. A value that
// is not an array, one too short, or an element of another type throws the JSON
// library's error.
void to_json(nlohmann::json& j, const float3& v);
void from_json(const nlohmann::json& j, float3& v);
void to_json(nlohmann::json& j, const float4& v);
void from_json(const nlohmann::json& j, float4& v);

// Objects with one member per field; each member read as a signed 32-bit integer,
// 0 when missing, cut to the field's width. A value that is not an object throws.
void to_json(nlohmann::json& j, const TileDescriptor& tile);
void from_json(const nlohmann::json& j, TileDescriptor& tile);
// The texture image ("address", "fmt", "siz", "width").
void to_json(nlohmann::json& j, const ImageDescriptor& image);
void from_json(const nlohmann::json& j, ImageDescriptor& image);

}  // namespace VE64
