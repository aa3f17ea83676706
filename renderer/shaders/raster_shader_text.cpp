/*
 * Writes HLSL source for a vertex and a pixel entry point with one draw state written in as
 * constants. Both texts share a prefix whose getRenderParams returns that state, and their mains
 * pass it to RasterVS and RasterPS. Those two are declared without bodies, so the text has to be
 * linked with their definitions.
 */
#include "renderer/shaders/raster_shader_text.h"

namespace VE64 {

const char* const kRasterShaderTextHeader =
    "uint select_uint(bool cond, uint val1, uint val2) {\r\n"
    "        return select(cond, val1, val2);\r\n"
    "}\r\n"
    "int select_int(bool cond, int val1, int val2) {\r\n"
    "        return select(cond, val1, val2);\r\n"
    "}\r\n"
    " typedef uint RenderFlags;\r\n"
    "struct RenderParams {\r\n"
    "        uint ccL;\r\n"
    "        uint ccH;\r\n"
    "        uint omL;\r\n"
    "        uint omH;\r\n"
    "        RenderFlags flags;\r\n"
    "};\r\n"
    "\r\n";

std::pair<std::string, std::string> generateRasterShaderText(const RenderParams& params) {
    const bool noFlatColor = (params.flags & (1u << 3)) != 0;
    // The text from toShaderText has to declare rp, because the return appended here names it.
    const std::string prefix =
        std::string(kRasterShaderTextHeader) + "RenderParams getRenderParams() {" + params.toShaderText() + "; return rp; }";
    std::string vertex = prefix;
    vertex += "void RasterVS(const RenderParams, in float4, in float2, in float4, out float4, out float2, out float4, "
              "out float4);";
    vertex += "[shader(\"vertex\")]";
    vertex += "void VSMain(   in float4 iPosition : POSITION,   in float2 iUV : TEXCOORD,   in float4 iColor : COLOR,   "
              "out float4 oPosition : SV_POSITION,   out float2 oUV : TEXCOORD,   out float4 oSmoothColor : COLOR0";
    // Without flat colour the output becomes a local, so the RasterVS call below keeps the same
    // arguments in both cases.
    vertex += noFlatColor ? ") { float4 oFlatColor;" : ", out float4 oFlatColor : COLOR1) {";
    vertex += "   RasterVS(getRenderParams(), iPosition, iUV, iColor, oPosition, oUV, oSmoothColor, oFlatColor);}";
    std::string pixel = prefix;
    pixel += "bool RasterPS(const RenderParams, float4, float2, float4, float4, bool, out float4, out float4);";
    pixel += "[shader(\"pixel\")]";
    pixel += "void PSMain(  in float4 vertexPosition : SV_POSITION, in float2 vertexUV : TEXCOORD, in float4 "
             "vertexSmoothColor : COLOR0";
    // COLOR1 must appear here exactly when the vertex stage writes it, hence the same flag.
    if (!noFlatColor) pixel += ", nointerpolation in float4 vertexFlatColor : COLOR1";
    pixel += ", out float4 pixelColor : SV_TARGET0, out float4 pixelAlpha : SV_TARGET1) {";
    // The smooth colour takes the missing input's place under the same name.
    if (noFlatColor) pixel += "float4 vertexFlatColor = vertexSmoothColor;";
    // A false result from RasterPS discards the pixel before either output is written.
    pixel += "   float4 resultColor;   float4 resultAlpha;   if (!RasterPS(getRenderParams(), vertexPosition, vertexUV, "
             "vertexSmoothColor, vertexFlatColor, false, resultColor, resultAlpha)) discard;   pixelColor = "
             "resultColor;   pixelAlpha = resultAlpha;}";
    return {std::move(vertex), std::move(pixel)};
}

}  // namespace VE64
