// The input image of the copy programs, at set 0, binding 1: a multisampled image
// when SAMPLES > 0, read sample by sample.
#if SAMPLES > 0
layout(set = 0, binding = 1) uniform texture2DMS gInput;
#else
layout(set = 0, binding = 1) uniform texture2D gInput;
#endif
