// The RDP's blender, P x A + M x B per cycle, split in two: what does not read the
// framebuffer is computed here; a blend with the framebuffer leaves one colour and
// one factor for the pipeline's dual-source blend (colour x factor + memory x
// (1 - factor)).
struct BlenderInputs {
    vec4 combined;
    float shadeAlpha;
    vec4 blendColor;
    vec4 fogColor;
};

struct BlenderCycle {
    uint P, A, M, B;
};

BlenderCycle blenderCycle(uint omL, uint cycle) {
    BlenderCycle c;
    c.P = bitsOf(omL, cycle == 0u ? 30u : 28u, 2u);
    c.A = bitsOf(omL, cycle == 0u ? 26u : 24u, 2u);
    c.M = bitsOf(omL, cycle == 0u ? 22u : 20u, 2u);
    c.B = bitsOf(omL, cycle == 0u ? 18u : 16u, 2u);
    return c;
}

// Colour of a P or M selector; memory reads as white where it must be evaluated.
vec3 blenderColor(uint value, vec3 firstInput, BlenderInputs bi) {
    if (value == 0u) return firstInput;
    if (value == 1u) return vec3(1.0);
    if (value == 2u) return bi.blendColor.rgb;
    return bi.fogColor.rgb;
}

float blenderA(uint value, BlenderInputs bi) {
    if (value == 0u) return bi.combined.a;
    if (value == 1u) return bi.fogColor.a;
    if (value == 2u) return bi.shadeAlpha;
    return 0.0;
}

float blenderB(uint value, float a) {
    if (value == 0u) return 1.0 - a;
    if (value == 3u) return 0.0;
    return 1.0;
}

bool blenderPasses(BlenderCycle c) {
    return c.A == 3u || c.B == 3u || (c.P == c.M && c.B == 0u);
}

bool blenderFullMemoryTest(BlenderCycle c) {
    return (c.P == 1u && c.A != 3u) || (c.M == 1u && c.B != 3u);
}

vec3 blenderFull(vec3 p, vec3 m, float a, float b) {
    const float wrap = 263.0 / 255.0;
    vec3 n = p * a + m * b;
    return vec3(fremf(n.r, wrap), fremf(n.g, wrap), fremf(n.b, wrap)) / max(a + b, 1.0 / 255.0);
}

// Whether the draw blends with the framebuffer.
bool blenderMemory(RenderParams rp) {
    uint cycleType = cycleTypeOf(rp);
    bool forceBlend = bitOf(rp.omL, 14u);
    BlenderCycle c0 = blenderCycle(rp.omL, 0u);
    BlenderCycle c1 = blenderCycle(rp.omL, 1u);
    if (cycleType == kCycleTwo) {
        bool second = forceBlend ? blenderFullMemoryTest(c1) : c1.P == 1u;
        return second || blenderFullMemoryTest(c0);
    }
    if (cycleType == kCycleOne) {
        return forceBlend ? blenderFullMemoryTest(c0) : c0.P == 1u;
    }
    return false;
}

void runBlender(RenderParams rp, BlenderInputs bi, out vec3 color, out float factor) {
    uint cycleType = cycleTypeOf(rp);
    if (cycleType == kCycleCopy) {
        color = bi.combined.rgb;
        factor = bi.combined.a;
        return;
    }
    BlenderCycle c0 = blenderCycle(rp.omL, 0u);
    BlenderCycle c1 = blenderCycle(rp.omL, 1u);
    uint approximation = bitsOf(rp.flags, 5u, 2u);
    if (approximation != 0u) {
        if (approximation == 1u) {
            color = bi.combined.rgb;
            factor = bi.combined.a * bi.combined.a;
        } else if (approximation == 2u) {
            color = blenderColor(c0.P, bi.combined.rgb, bi);
            factor = blenderA(c0.A, bi) * blenderA(c1.A, bi);
        } else {
            color = vec3(0.0);
            factor = 0.0;
        }
        return;
    }
    bool twoCycle = cycleType == kCycleTwo;
    if (!twoCycle && cycleType != kCycleOne) {
        color = bi.combined.rgb;
        factor = 1.0;
        return;
    }
    bool forceBlend = bitOf(rp.omL, 14u);

    // Cycle 0, whose first input is the combined colour.
    vec3 first = bi.combined.rgb;
    vec3 c0Color;
    float f0;
    bool passed = false;
    uint r = 0u;
    if (!twoCycle && !forceBlend) {
        c0Color = c0.P == 1u ? vec3(0.0) : blenderColor(c0.P, first, bi);
        f0 = c0.P == 1u ? 0.0 : 1.0;
    } else {
        bool readsMemory = c0.P == 1u || c0.M == 1u;
        float a = blenderA(c0.A, bi);
        if (blenderPasses(c0)) {
            r = c0.A == 3u ? c0.M : c0.P;
            if (twoCycle) {
                passed = true;
                c0Color = vec3(0.0);
                f0 = 0.0;
            } else if (readsMemory) {
                c0Color = vec3(0.0);
                f0 = 0.0;
            } else {
                c0Color = blenderColor(r, first, bi);
                f0 = 1.0;
            }
        } else if (readsMemory) {
            if (c0.P == 1u) {
                c0Color = blenderColor(c0.M, first, bi);
                f0 = 1.0 - a;
            } else {
                c0Color = blenderColor(c0.P, first, bi);
                f0 = a;
            }
        } else {
            c0Color = blenderFull(blenderColor(c0.P, first, bi), blenderColor(c0.M, first, bi), a,
                                  blenderB(c0.B, a));
            f0 = 1.0;
        }
    }
    if (!twoCycle) {
        color = c0Color;
        factor = f0;
        return;
    }

    // Cycle 1.
    first = passed ? bi.combined.rgb : c0Color;
    if (!forceBlend) {
        color = c1.P == 1u ? c0Color : blenderColor(c1.P, first, bi);
        factor = c1.P == 1u ? 0.0 : 1.0;
        return;
    }
    uint P = c1.P;
    uint M = c1.M;
    bool readsMemory = c1.P == 1u || c1.M == 1u;
    if (passed) {
        if (c1.P == 0u) {
            P = r;
        } else if (c1.M == 0u) {
            M = r;
        }
        readsMemory = readsMemory || ((c1.P == 0u || c1.M == 0u) && r == 1u);
    }
    float a = blenderA(c1.A, bi);
    if (blenderPasses(c1)) {
        if (readsMemory) {
            color = c0Color;
            factor = 0.0;
        } else {
            color = blenderColor(c1.A == 3u ? M : P, first, bi);
            factor = 1.0;
        }
    } else if (readsMemory) {
        if (P == 1u) {
            color = blenderColor(M, first, bi);
            factor = 1.0 - a;
        } else {
            color = blenderColor(P, first, bi);
            factor = a;
        }
    } else {
        color = blenderFull(blenderColor(P, first, bi), blenderColor(M, first, bi), a, blenderB(c1.B, a));
        factor = 1.0;
    }
}
