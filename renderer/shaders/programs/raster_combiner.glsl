// The RDP's colour combiner, (A - B) x C + D per cycle for colour and alpha, with
// its 9-bit overflow: values leave the window [-128.5, 383.5] / 255 by wrapping
// once by 512/255 before the result is clamped.
const float kWrapSpan = 512.0 / 255.0;
const float kNormalLow = -128.5 / 255.0;
const float kNormalHigh = 383.5 / 255.0;
const float kMultiplierLow = -256.0 / 255.0;
const float kMultiplierHigh = 256.0 / 255.0;

float wrapInto(float x, float lo, float hi) {
    if (x <= lo) x += kWrapSpan;
    if (x >= hi) x -= kWrapSpan;
    return x;
}

vec4 wrapNormal(vec4 v) {
    return vec4(wrapInto(v.r, kNormalLow, kNormalHigh), wrapInto(v.g, kNormalLow, kNormalHigh),
                wrapInto(v.b, kNormalLow, kNormalHigh), wrapInto(v.a, kNormalLow, kNormalHigh));
}

struct CombinerInputs {
    vec4 combined;
    vec4 texel0;
    vec4 texel1;
    vec4 prim;
    vec4 shade;
    vec4 env;
    vec3 keyCenter;
    vec3 keyScale;
    float noise;
    float lodFraction;
    float primLODFraction;
    float k4;
    float k5;
};

vec3 colorInput(uint value, uint field, CombinerInputs ci) {
    // field: 0 A, 1 B, 2 C, 3 D.
    switch (value) {
    case 0u: return ci.combined.rgb;
    case 1u: return ci.texel0.rgb;
    case 2u: return ci.texel1.rgb;
    case 3u: return ci.prim.rgb;
    case 4u: return ci.shade.rgb;
    case 5u: return ci.env.rgb;
    case 6u: return field == 1u ? ci.keyCenter : (field == 2u ? ci.keyScale : vec3(1.0));
    case 7u:
        if (field == 0u) return vec3(ci.noise);
        if (field == 1u) return vec3(ci.k4);
        if (field == 2u) return vec3(ci.combined.a);
        return vec3(0.0);
    default: break;
    }
    if (field != 2u) return vec3(0.0);
    switch (value) {
    case 8u: return vec3(ci.texel0.a);
    case 9u: return vec3(ci.texel1.a);
    case 10u: return vec3(ci.prim.a);
    case 11u: return vec3(ci.shade.a);
    case 12u: return vec3(ci.env.a);
    case 13u: return vec3(ci.lodFraction);
    case 14u: return vec3(ci.primLODFraction);
    case 15u: return vec3(ci.k5);
    default: return vec3(0.0);
    }
}

float alphaInput(uint value, bool isC, CombinerInputs ci) {
    switch (value) {
    case 0u: return isC ? ci.lodFraction : ci.combined.a;
    case 1u: return ci.texel0.a;
    case 2u: return ci.texel1.a;
    case 3u: return ci.prim.a;
    case 4u: return ci.shade.a;
    case 5u: return ci.env.a;
    case 6u: return isC ? ci.primLODFraction : 1.0;
    default: return 0.0;
    }
}

// One pass with field set 0 or 1.
vec4 combinerPass(uint ccL, uint ccH, uint fieldSet, CombinerInputs ci) {
    uint cA, cB, cC, cD, aA, aB, aC, aD;
    if (fieldSet == 0u) {
        cA = bitsOf(ccL, 20u, 4u); cB = bitsOf(ccH, 28u, 4u); cC = bitsOf(ccL, 15u, 5u); cD = bitsOf(ccH, 15u, 3u);
        aA = bitsOf(ccL, 12u, 3u); aB = bitsOf(ccH, 12u, 3u); aC = bitsOf(ccL, 9u, 3u); aD = bitsOf(ccH, 9u, 3u);
    } else {
        cA = bitsOf(ccL, 5u, 4u); cB = bitsOf(ccH, 24u, 4u); cC = bitsOf(ccL, 0u, 5u); cD = bitsOf(ccH, 6u, 3u);
        aA = bitsOf(ccH, 21u, 3u); aB = bitsOf(ccH, 3u, 3u); aC = bitsOf(ccH, 18u, 3u); aD = bitsOf(ccH, 0u, 3u);
    }
    vec3 color = (colorInput(cA, 0u, ci) - colorInput(cB, 1u, ci)) * colorInput(cC, 2u, ci) + colorInput(cD, 3u, ci);
    float alpha = (alphaInput(aA, false, ci) - alphaInput(aB, false, ci)) * alphaInput(aC, true, ci) +
                  alphaInput(aD, false, ci);
    return vec4(color, alpha);
}

// The combined colour (wrapped and clamped) and the alpha the alpha compare tests.
void runCombiner(RenderParams rp, CombinerInputs ci, out vec4 combined, out float compareAlpha) {
    uint cycleType = cycleTypeOf(rp);
    if (cycleType == kCycleCopy) {
        combined = clamp(wrapNormal(ci.texel0), 0.0, 1.0);
        compareAlpha = combined.a;
        return;
    }
    bool twoCycle = cycleType == kCycleTwo;
    ci.combined = vec4(0.0);
    vec4 pass1 = combinerPass(rp.ccL, rp.ccH, twoCycle ? 0u : 1u, ci);
    compareAlpha = clamp(wrapInto(pass1.a, kNormalLow, kNormalHigh), 0.0, 1.0);
    vec4 result = pass1;
    if (twoCycle) {
        bool multiplier = bitsOf(rp.ccL, 0u, 5u) == 0u;
        float lo = multiplier ? kMultiplierLow : kNormalLow;
        float hi = multiplier ? kMultiplierHigh : kNormalHigh;
        ci.combined = vec4(wrapInto(pass1.r, lo, hi), wrapInto(pass1.g, lo, hi), wrapInto(pass1.b, lo, hi),
                           wrapInto(pass1.a, kNormalLow, kNormalHigh));
        vec4 swap = ci.texel0;
        ci.texel0 = ci.texel1;
        ci.texel1 = swap;
        result = combinerPass(rp.ccL, rp.ccH, 1u, ci);
    }
    combined = clamp(wrapNormal(result), 0.0, 1.0);
}
