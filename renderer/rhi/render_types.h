/*
 * Defines the enumerations, bit-flag sets and description structs through which callers talk to a
 * graphics back end. Creation records describe buffers, textures, samplers, framebuffers and
 * pipelines; command-list records describe barriers, copies, rectangles and ray-tracing builds.
 * Larger records are assembled from smaller ones: a graphics pipeline description holds its blend,
 * stencil and multisampling records by value and reaches its variable-length lists through a
 * pointer with a count beside it. Member defaults give a record a known starting state, so a
 * caller sets just the fields that differ. Two records overlay alternatives in a union, and the
 * reader must know which alternative was filled.
 */
#pragma once
// Enumerations and description records that cross the render hardware interface.
// Records are plain structs passed by constant reference; pointers inside them are
// borrowed for the duration of the call. Enumerations that start at 1 keep 0 as
// "unknown / not set". Some fields only matter to the Direct3D 12 back end; they
// are kept so that callers and stored settings are the same on every back end.
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/rhi/render_format.h"

// Declared by name alone, so code that includes this header does not pull in SDL.
struct SDL_Window;

namespace rhi {

// Names are enough here because the records below hold only pointers to these types. Code that
// looks inside an object needs the back end's own headers.
struct RenderBuffer;
struct RenderTexture;
struct RenderSampler;
struct RenderShader;
struct RenderPipelineLayout;
struct RenderPipeline;
struct RenderTextureView;

// The native window a swap chain presents to.
using RenderWindow = SDL_Window*;

enum class RenderShaderFormat : uint32_t { UNKNOWN = 0, DXIL = 1, SPIRV = 2 };
enum class RenderCommandListType : uint32_t { UNKNOWN = 0, DIRECT = 1, COMPUTE = 2, COPY = 3 };
// The numbers match VkPhysicalDeviceType, where 0 is the "other" type.
enum class RenderDeviceType : uint32_t { UNKNOWN = 0, INTEGRATED = 1, DISCRETE = 2, VIRTUAL = 3, CPU = 4 };

// Bit n set: 2^n samples are supported.
namespace RenderSampleCount {
// Each constant equals the sample count it stands for, so a count can be tested against a mask
// directly: with a mask of 0x5, 4 samples are supported (0x5 & 4 is not 0) and 8 are not.
enum : uint32_t {
    COUNT_1 = 0x1,
    COUNT_2 = 0x2,
    COUNT_4 = 0x4,
    COUNT_8 = 0x8,
    COUNT_16 = 0x10,
    COUNT_32 = 0x20,
    COUNT_64 = 0x40,
};
}
using RenderSampleCounts = uint32_t;

enum class RenderHeapType : uint32_t { UNKNOWN = 0, DEFAULT = 1, UPLOAD = 2, READBACK = 3, GPU_UPLOAD = 4 };

namespace RenderBufferFlag {
// A plain enum inside a namespace keeps the names scoped and still lets them be joined with | and
// stored in a uint32_t without casts. A vertex buffer that is also a storage buffer is 0x1 | 0x4 =
// 0x5.
enum : uint32_t {
    NONE = 0x0,
    VERTEX = 0x1,
    INDEX = 0x2,
    STORAGE = 0x4,
    CONSTANT = 0x8,
    FORMATTED = 0x10,
    ACCELERATION_STRUCTURE = 0x20,
    ACCELERATION_STRUCTURE_INPUT = 0x40,
    ACCELERATION_STRUCTURE_SCRATCH = 0x80,
    SHADER_BINDING_TABLE = 0x100,
    UNORDERED_ACCESS = 0x200,
};
}
using RenderBufferFlags = uint32_t;

namespace RenderTextureFlag {
// DEPTH_TARGET does more than allow a use: the Vulkan command list tests this bit to decide
// whether barriers, copies and resolves address the depth aspect or the colour aspect of the
// image. A depth texture described without it would be handled as colour.
enum : uint32_t {
    NONE = 0x0,
    RENDER_TARGET = 0x1,
    DEPTH_TARGET = 0x2,
    STORAGE = 0x4,
    UNORDERED_ACCESS = 0x8,
    CUBE = 0x10,
};
}
using RenderTextureFlags = uint32_t;

enum class RenderTextureArrangement : uint32_t { UNKNOWN = 0, ROW_MAJOR = 1 };
enum class RenderTextureDimension : uint32_t { UNKNOWN = 0, TEXTURE_1D = 1, TEXTURE_2D = 2, TEXTURE_3D = 3 };
enum class RenderTextureViewDimension : uint32_t {
    UNKNOWN = 0,
    TEXTURE_1D = 1,
    TEXTURE_2D = 2,
    TEXTURE_3D = 3,
    TEXTURE_CUBE = 4,
};
// IDENTITY is 0, so a zeroed mapping leaves each channel where it is.
enum class RenderSwizzle : uint8_t { IDENTITY = 0, ZERO = 1, ONE = 2, R = 3, G = 4, B = 5, A = 6 };

// What a texture is prepared for between commands. The Vulkan back end keeps the current value in
// the texture, changes it when a barrier is recorded, and passes it to copies and resolves as the
// layout the image is in.
enum class RenderTextureLayout : uint32_t {
    UNKNOWN = 0,
    GENERAL = 1,
    SHADER_READ = 2,
    COLOR_WRITE = 3,
    DEPTH_WRITE = 4,
    DEPTH_READ = 5,
    COPY_SOURCE = 6,
    COPY_DEST = 7,
    RESOLVE_SOURCE = 8,
    RESOLVE_DEST = 9,
    PRESENT = 10,
};

namespace RenderBarrierStage {
// Coarse groups, not single pipeline stages. The Vulkan back end widens each bit in toStageFlags:
// COPY takes in transfers and host access, and COMPUTE also takes in ray tracing on a device that
// has it.
enum : uint32_t { NONE = 0x0, GRAPHICS = 0x1, COMPUTE = 0x2, COPY = 0x4 };
}
using RenderBarrierStages = uint32_t;

namespace RenderBufferAccess {
enum : uint32_t { NONE = 0x0, READ = 0x1, WRITE = 0x2 };
}
using RenderBufferAccessFlags = uint32_t;

// There is no "not set" value here: a zeroed field means MIN. The Vulkan command list accepts
// AVERAGE and refuses the other two.
enum class RenderResolveMode : uint32_t { MIN = 0, MAX = 1, AVERAGE = 2 };
// Tells which half of the union in RenderTextureCopyLocation is filled: SUBRESOURCE picks a mip
// level and layer of a texture, PLACED_FOOTPRINT describes rows of texels lying in a buffer.
enum class RenderTextureCopyType : uint32_t { UNKNOWN = 0, SUBRESOURCE = 1, PLACED_FOOTPRINT = 2 };
enum class RenderAccelerationStructureType : uint32_t { UNKNOWN = 0, TOP_LEVEL = 1, BOTTOM_LEVEL = 2 };
enum class RenderFilter : uint32_t { UNKNOWN = 0, NEAREST = 1, LINEAR = 2 };
enum class RenderTextureAddressMode : uint32_t { UNKNOWN = 0, WRAP = 1, MIRROR = 2, CLAMP = 3, BORDER = 4, MIRROR_ONCE = 5 };
enum class RenderBorderColor : uint32_t { UNKNOWN = 0, TRANSPARENT_BLACK = 1, OPAQUE_BLACK = 2, OPAQUE_WHITE = 3 };
// Any value other than VERTEX, GEOMETRY and PIXEL means all stages.
enum class RenderShaderVisibility : uint32_t { ALL = 0, VERTEX = 2, GEOMETRY = 3, PIXEL = 4 };
// The numbers run one higher than in VkCompareOp because 0 is taken by UNKNOWN: LESS is 2 here and
// 1 there. A value must be translated for Vulkan, not cast.
enum class RenderComparisonFunction : uint32_t {
    UNKNOWN = 0,
    NEVER = 1,
    LESS = 2,
    EQUAL = 3,
    LESS_EQUAL = 4,
    GREATER = 5,
    NOT_EQUAL = 6,
    GREATER_EQUAL = 7,
    ALWAYS = 8,
};
enum class RenderPrimitiveTopology : uint32_t {
    UNKNOWN = 0,
    POINT_LIST = 1,
    LINE_LIST = 2,
    LINE_STRIP = 3,
    TRIANGLE_LIST = 4,
    TRIANGLE_STRIP = 5,
    TRIANGLE_FAN = 6,
};
enum class RenderCullMode : uint32_t { UNKNOWN = 0, NONE = 1, FRONT = 2, BACK = 3 };
// Subtracting one does not give the Vulkan value: VkFrontFace has counter-clockwise as 0 and
// clockwise as 1, the reverse of the order here, so a plain offset would swap the winding.
enum class RenderFrontFace : uint32_t { UNKNOWN = 0, CLOCKWISE = 1, COUNTER_CLOCKWISE = 2 };
// The SRC1 factors read the second colour output of the pixel shader (dual-source blending), which
// is an optional device feature in Vulkan.
enum class RenderBlend : uint32_t {
    UNKNOWN = 0,
    ZERO = 1,
    ONE = 2,
    SRC_COLOR = 3,
    INV_SRC_COLOR = 4,
    SRC_ALPHA = 5,
    INV_SRC_ALPHA = 6,
    DEST_ALPHA = 7,
    INV_DEST_ALPHA = 8,
    DEST_COLOR = 9,
    INV_DEST_COLOR = 10,
    SRC_ALPHA_SAT = 11,
    BLEND_FACTOR = 12,
    INV_BLEND_FACTOR = 13,
    SRC1_COLOR = 14,
    INV_SRC1_COLOR = 15,
    SRC1_ALPHA = 16,
    INV_SRC1_ALPHA = 17,
};
enum class RenderBlendOperation : uint32_t { UNKNOWN = 0, ADD = 1, SUBTRACT = 2, REV_SUBTRACT = 3, MIN = 4, MAX = 5 };
enum class RenderStencilOp : uint32_t {
    UNKNOWN = 0,
    KEEP = 1,
    ZERO = 2,
    REPLACE = 3,
    INCREMENT_AND_CLAMP = 4,
    DECREMENT_AND_CLAMP = 5,
    INVERT = 6,
    INCREMENT_AND_WRAP = 7,
    DECREMENT_AND_WRAP = 8,
};
// The order is not that of VkLogicOp, even after allowing for UNKNOWN: AND is 7 here and 1 there,
// so this needs a real mapping.
enum class RenderLogicOperation : uint32_t {
    UNKNOWN = 0,
    CLEAR = 1,
    SET = 2,
    COPY = 3,
    COPY_INVERTED = 4,
    NOOP = 5,
    INVERT = 6,
    AND = 7,
    NAND = 8,
    OR = 9,
    NOR = 10,
    XOR = 11,
    EQUIV = 12,
    AND_REVERSE = 13,
    AND_INVERTED = 14,
    OR_REVERSE = 15,
    OR_INVERTED = 16,
};
enum class RenderInputSlotClassification : uint32_t { UNKNOWN = 0, PER_VERTEX = 1, PER_INSTANCE = 2 };
enum class RenderDescriptorRangeType : uint32_t {
    UNKNOWN = 0,
    CONSTANT_BUFFER = 1,
    FORMATTED_BUFFER = 2,
    READ_WRITE_FORMATTED_BUFFER = 3,
    TEXTURE = 4,
    READ_WRITE_TEXTURE = 5,
    SAMPLER = 6,
    STRUCTURED_BUFFER = 7,
    READ_WRITE_STRUCTURED_BUFFER = 8,
    BYTE_ADDRESS_BUFFER = 9,
    READ_WRITE_BYTE_ADDRESS_BUFFER = 10,
    ACCELERATION_STRUCTURE = 11,
};
enum class RenderRootDescriptorType : uint32_t { UNKNOWN = 0, CONSTANT_BUFFER = 1, SHADER_RESOURCE = 2, UNORDERED_ACCESS = 3 };

namespace RenderShaderStageFlag {
// These bits are not the Vulkan stage bits: PIXEL is 0x4 here, while VK_SHADER_STAGE_FRAGMENT_BIT
// is 0x10. Masks of the two kinds must not be mixed.
enum : uint32_t {
    NONE = 0x0,
    VERTEX = 0x1,
    GEOMETRY = 0x2,
    PIXEL = 0x4,
    COMPUTE = 0x8,
    RAYGEN = 0x10,
    ANY_HIT = 0x20,
    CLOSEST_HIT = 0x40,
    MISS = 0x80,
    CALLABLE = 0x200,
};
}
using RenderShaderStageFlags = uint32_t;

// Plain values, not bits, since one symbol has one type. The order also differs from
// RenderShaderStageFlag (MISS is second here but follows CLOSEST_HIT there), so one cannot be
// shifted into the other.
enum class RenderRaytracingShaderType : uint32_t {
    UNKNOWN = 0,
    RAYGEN = 1,
    MISS = 2,
    CLOSEST_HIT = 3,
    ANY_HIT = 4,
    INTERSECTION = 5,
    CALLABLE = 6,
};
// The Vulkan command list switches on this value when a pipeline is bound, to choose the bind
// point and, for GRAPHICS, the concrete class it casts the pipeline to.
enum class RenderPipelineType : uint32_t { UNKNOWN = 0, COMPUTE = 1, GRAPHICS = 2, RAYTRACING = 3 };

// ---- Interface and device records ----

struct RenderInterfaceCapabilities {
    RenderShaderFormat shaderFormat = RenderShaderFormat::UNKNOWN;
};

// Each feature starts as absent and has to be switched on. Some flags steer recording as well: the
// Vulkan barriers consult geometryShader and raytracing, as Vulkan forbids naming a pipeline stage
// whose feature is not enabled.
struct RenderDeviceCapabilities {
    bool geometryShader = false;
    bool raytracing = false;
    bool raytracingStateUpdate = false;
    bool sampleLocations = false;
    bool resolveModes = false;
    bool descriptorIndexing = false;
    bool scalarBlockLayout = false;
    bool bufferDeviceAddress = false;
    bool samplerMirrorClampToEdge = false;
    bool presentWait = false;
    bool displayTiming = false;
    // Depth test, depth write and compare op can be pipeline state set while
    // recording (see RenderGraphicsPipelineDesc::dynamicDepthStateEnabled).
    bool dynamicDepthState = false;
    uint64_t maxTextureSize = 0;
    bool preferHDR = false;
    bool uma = false;
};

struct RenderDeviceDescription {
    std::string name = "Unknown";
    RenderDeviceType type = RenderDeviceType::UNKNOWN;
    uint32_t vendor = 0;
    uint64_t driverVersion = 0;
    uint64_t dedicatedVideoMemory = 0;
};

// What a device holds now: the memory placed for its buffers and images (live
// allocations, in bytes and in number), the memory blocks they sit in, and the
// descriptor sets alive. For statistics and the tests that hold memory flat.
struct RenderMemoryUsage {
    uint64_t allocatedBytes = 0;
    uint32_t allocations = 0;
    uint32_t blocks = 0;
    uint32_t descriptorSets = 0;
};

struct RenderMultisamplingLocation {
    int8_t x = 0;
    int8_t y = 0;
};

// The defaults describe an ordinary single-sampled target. The location table has 16 entries, so
// custom positions cannot be given for each sample of a 32- or 64-sample target, and the table
// counts for nothing while sampleLocationsEnabled is false.
struct RenderMultisampling {
    uint32_t sampleCount = 1;
    RenderMultisamplingLocation sampleLocations[16] = {};
    bool sampleLocationsEnabled = false;
};

struct RenderSwapChainDesc {
    RenderWindow window = nullptr;
    RenderFormat format = RenderFormat::UNKNOWN;
    uint32_t textureCount = 0;
    bool presentWaitEnabled = false;
    uint32_t maxFrameLatency = 0;
};

// ---- Resource records ----

struct RenderBufferDesc {
    uint64_t size = 0;
    RenderHeapType heapType = RenderHeapType::UNKNOWN;
    RenderBufferFlags flags = RenderBufferFlag::NONE;
    bool committed = false;
};

struct RenderPoolDesc {
    RenderHeapType heapType = RenderHeapType::UNKNOWN;
    uint32_t minBlockCount = 0;
    uint32_t maxBlockCount = 0;
    bool useLinearAlgorithm = false;
    bool allowOnlyBuffers = false;
};

struct RenderColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

struct RenderClearValue {
    RenderFormat format = RenderFormat::UNKNOWN;
    // Both members occupy the same bytes, so writing depth.depth overwrites color.r. Fill only the
    // one that suits the format of the target.
    union {
        RenderColor color;
        struct {
            float depth;
            uint8_t stencil;
        } depth;
    };
    // RenderColor has member defaults, which leaves the union without a default constructor of its
    // own. This one makes color the active member with all four channels 0, so a new record never
    // holds stray bytes there.
    RenderClearValue() : color() {}
};

struct RenderTextureDesc {
    RenderTextureDimension dimension = RenderTextureDimension::UNKNOWN;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t mipLevels = 0;
    uint32_t arraySize = 0;
    RenderMultisampling multisampling;
    RenderFormat format = RenderFormat::UNKNOWN;
    RenderTextureArrangement textureArrangement = RenderTextureArrangement::UNKNOWN;
    const RenderClearValue* optimizedClearValue = nullptr;
    RenderTextureFlags flags = RenderTextureFlag::NONE;
    bool committed = false;

    // A two-dimensional texture of one layer.
    static RenderTextureDesc Texture2D(uint32_t width, uint32_t height, uint32_t mipLevels, RenderFormat format,
                                       RenderTextureFlags flags = RenderTextureFlag::NONE) {
        // What is not set below keeps its default, so the result has one sample, no optimized
        // clear value and is not committed.
        RenderTextureDesc desc;
        desc.dimension = RenderTextureDimension::TEXTURE_2D;
        desc.width = width;
        desc.height = height;
        desc.depth = 1;
        // Stored as given: 0 is not expanded to a full chain. The Vulkan command list takes its
        // barrier ranges and its per-level copy loops from this number, so it must be the real
        // count, such as 9 for the full chain of a 256x256 texture (256 down to 1).
        desc.mipLevels = mipLevels;
        desc.arraySize = 1;
        desc.format = format;
        desc.flags = flags;
        return desc;
    }
};

struct RenderComponentMapping {
    RenderSwizzle r = RenderSwizzle::IDENTITY;
    RenderSwizzle g = RenderSwizzle::IDENTITY;
    RenderSwizzle b = RenderSwizzle::IDENTITY;
    RenderSwizzle a = RenderSwizzle::IDENTITY;
};

struct RenderTextureViewDesc {
    RenderFormat format = RenderFormat::UNKNOWN;
    RenderTextureViewDimension dimension = RenderTextureViewDimension::UNKNOWN;
    uint32_t mipLevels = 0;
    uint32_t mipSlice = 0;
    uint32_t arraySize = 0;
    uint32_t arrayIndex = 0;
    RenderComponentMapping componentMapping;
};

// Several settings come as a value and a switch: maxAnisotropy and comparisonFunc hold sensible
// values from the start but mean nothing until anisotropyEnabled or comparisonEnabled is set.
struct RenderSamplerDesc {
    RenderFilter minFilter = RenderFilter::LINEAR;
    RenderFilter magFilter = RenderFilter::LINEAR;
    RenderFilter mipmapMode = RenderFilter::LINEAR;
    RenderTextureAddressMode addressU = RenderTextureAddressMode::WRAP;
    RenderTextureAddressMode addressV = RenderTextureAddressMode::WRAP;
    RenderTextureAddressMode addressW = RenderTextureAddressMode::WRAP;
    float mipLODBias = 0.0f;
    uint32_t maxAnisotropy = 16;
    bool anisotropyEnabled = false;
    RenderComparisonFunction comparisonFunc = RenderComparisonFunction::LESS_EQUAL;
    bool comparisonEnabled = false;
    RenderBorderColor borderColor = RenderBorderColor::OPAQUE_BLACK;
    float minLOD = 0.0f;
    // Far above the mip levels an image can have, so by default the level of detail has no upper
    // clamp in practice.
    float maxLOD = 1000.0f;
    RenderShaderVisibility shaderVisibility = RenderShaderVisibility::ALL;
};

// A place inside a buffer: the borrowed buffer and a distance from its start in bytes. It is
// passed by value, and copying it does not extend the life of the buffer.
struct RenderBufferReference {
    const RenderBuffer* ref = nullptr;
    uint64_t offset = 0;
    RenderBufferReference() = default;
    // Deliberately not explicit: a bare buffer pointer converts by itself, so it can be passed
    // wherever a reference is expected and then means offset 0.
    RenderBufferReference(const RenderBuffer* buffer, uint64_t byteOffset = 0) : ref(buffer), offset(byteOffset) {}
};

struct RenderBufferStructuredView {
    uint32_t structureByteStride = 0;
    uint32_t firstElement = 0;
};

// Byte range [begin, end) of a map or unmap.
struct RenderRange {
    uint64_t begin = 0;
    uint64_t end = 0;
};

struct RenderAccelerationStructureDesc {
    RenderAccelerationStructureType type = RenderAccelerationStructureType::UNKNOWN;
    RenderBufferReference buffer;
    uint64_t size = 0;
};

// The colour lists are arrays of pointers and share the single count, so where both are supplied
// they must be equally long.
struct RenderFramebufferDesc {
    const RenderTexture** colorAttachments = nullptr;
    const RenderTextureView** colorAttachmentViews = nullptr;
    uint32_t colorAttachmentsCount = 0;
    const RenderTexture* depthAttachment = nullptr;
    const RenderTextureView* depthAttachmentView = nullptr;
    bool depthAttachmentReadOnly = false;
};

// ---- Pipeline records ----

struct RenderPushConstantRange {
    uint32_t binding = 0;
    uint32_t set = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
    RenderShaderStageFlags stageFlags = RenderShaderStageFlag::NONE;
};

struct RenderDescriptorRange {
    RenderDescriptorRangeType type = RenderDescriptorRangeType::UNKNOWN;
    uint32_t count = 0;
    uint32_t binding = 0;
    const RenderSampler* const* immutableSampler = nullptr;
};

// Only the last range can be open-ended. Vulkan has the same limit: a variable descriptor count is
// allowed only on the highest binding of a set.
struct RenderDescriptorSetDesc {
    const RenderDescriptorRange* descriptorRanges = nullptr;
    uint32_t descriptorRangesCount = 0;
    bool lastRangeIsBoundless = false;
    uint32_t boundlessRangeSize = 0;
};

struct RenderRootDescriptorDesc {
    uint32_t shaderRegister = 0;
    uint32_t registerSpace = 0;
    RenderRootDescriptorType type = RenderRootDescriptorType::UNKNOWN;
};

struct RenderPipelineLayoutDesc {
    const RenderPushConstantRange* pushConstantRanges = nullptr;
    uint32_t pushConstantRangesCount = 0;
    const RenderDescriptorSetDesc* descriptorSetDescs = nullptr;
    uint32_t descriptorSetDescsCount = 0;
    const RenderRootDescriptorDesc* rootDescriptorDescs = nullptr;
    uint32_t rootDescriptorDescsCount = 0;
    bool isLocal = false;
    bool allowInputLayout = false;
};

struct RenderSpecConstant {
    uint32_t index = 0;
    uint32_t value = 0;
};

struct RenderComputePipelineDesc {
    const RenderPipelineLayout* pipelineLayout = nullptr;
    const RenderShader* computeShader = nullptr;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
};

// The defaults make the test a no-op: ALWAYS passes and KEEP leaves the stored value alone, so
// turning stencil on without filling a face changes nothing on that face.
struct RenderStencilFace {
    RenderStencilOp passOp = RenderStencilOp::KEEP;
    RenderStencilOp failOp = RenderStencilOp::KEEP;
    RenderStencilOp depthFailOp = RenderStencilOp::KEEP;
    RenderComparisonFunction compareFunction = RenderComparisonFunction::ALWAYS;
};

// With the default factors the equation is source * 1 + destination * 0, so enabling blending
// without changing them still just overwrites the target.
struct RenderBlendDesc {
    bool blendEnabled = false;
    RenderBlend srcBlend = RenderBlend::ONE;
    RenderBlend dstBlend = RenderBlend::ZERO;
    RenderBlendOperation blendOp = RenderBlendOperation::ADD;
    RenderBlend srcBlendAlpha = RenderBlend::ONE;
    RenderBlend dstBlendAlpha = RenderBlend::ZERO;
    RenderBlendOperation blendOpAlpha = RenderBlendOperation::ADD;
    // One bit per channel, so 0xF writes red, green, blue and alpha; 0 would leave the target
    // untouched.
    uint8_t renderTargetWriteMask = 0xF;
};

struct RenderInputSlot {
    uint32_t index = 0;
    uint32_t stride = 0;
    RenderInputSlotClassification classification = RenderInputSlotClassification::PER_VERTEX;
};

// Carries both ways of matching a vertex attribute to a shader input: Direct3D goes by
// semanticName and semanticIndex, Vulkan by location. slotIndex ties the element to the input slot
// that supplies its data.
struct RenderInputElement {
    const char* semanticName = nullptr;
    uint32_t semanticIndex = 0;
    uint32_t location = 0;
    RenderFormat format = RenderFormat::UNKNOWN;
    uint32_t slotIndex = 0;
    uint32_t alignedByteOffset = 0;
};

// Sizes the two per-target arrays of RenderGraphicsPipelineDesc, so renderTargetCount must not
// exceed it.
constexpr uint32_t RenderMaxRenderTargets = 8;

struct RenderGraphicsPipelineDesc {
    const RenderPipelineLayout* pipelineLayout = nullptr;
    const RenderShader* vertexShader = nullptr;
    const RenderShader* geometryShader = nullptr;
    const RenderShader* pixelShader = nullptr;
    // With NEVER no fragment passes, so a caller that sets depthEnabled must also choose a
    // function or nothing will be drawn.
    RenderComparisonFunction depthFunction = RenderComparisonFunction::NEVER;
    bool depthClipEnabled = false;
    int32_t depthBias = 0;
    float depthBiasClamp = 0.0f;
    float slopeScaledDepthBias = 0.0f;
    bool dynamicDepthBiasEnabled = false;
    bool depthEnabled = false;
    bool depthWriteEnabled = false;
    bool stencilEnabled = false;
    uint32_t stencilReadMask = 0xFF;
    uint32_t stencilWriteMask = 0xFF;
    uint32_t stencilReference = 0;
    RenderStencilFace stencilFrontFace;
    RenderStencilFace stencilBackFace;
    RenderMultisampling multisampling;
    bool alphaToCoverageEnabled = false;
    RenderPrimitiveTopology primitiveTopology = RenderPrimitiveTopology::TRIANGLE_LIST;
    RenderCullMode cullMode = RenderCullMode::NONE;
    RenderFrontFace frontFace = RenderFrontFace::CLOCKWISE;
    // Entry i of this array and of renderTargetBlend belong to the same target. Entries from
    // renderTargetCount on are not in use.
    RenderFormat renderTargetFormat[RenderMaxRenderTargets] = {};
    RenderBlendDesc renderTargetBlend[RenderMaxRenderTargets] = {};
    uint32_t renderTargetCount = 0;
    bool logicOpEnabled = false;
    RenderLogicOperation logicOp = RenderLogicOperation::NOOP;
    RenderFormat depthTargetFormat = RenderFormat::UNKNOWN;
    const RenderInputSlot* inputSlots = nullptr;
    uint32_t inputSlotsCount = 0;
    const RenderInputElement* inputElements = nullptr;
    uint32_t inputElementsCount = 0;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
    // On a device with the dynamicDepthState capability: depth test, depth write
    // and compare op are left out of the device pipeline, and binding the pipeline
    // sets them from depthEnabled, depthWriteEnabled and depthFunction. Ignored
    // elsewhere (the pipeline holds them as usual).
    bool dynamicDepthStateEnabled = false;
    // With dynamicDepthStateEnabled: a pipeline made so on the same device whose
    // device pipeline this one shares, with the depth state of this description;
    // everything else is the base's (the rest of this description is not read).
    // Making it costs no program compilation.
    const RenderPipeline* dynamicDepthStateBase = nullptr;
};

struct RenderRaytracingPipelineLibrarySymbol {
    const char* importName = nullptr;
    RenderRaytracingShaderType type = RenderRaytracingShaderType::UNKNOWN;
    const char* exportName = nullptr;
    const RenderSpecConstant* specConstants = nullptr;
    uint32_t specConstantsCount = 0;
};

struct RenderRaytracingPipelineLibrary {
    const RenderShader* shader = nullptr;
    const RenderRaytracingPipelineLibrarySymbol* symbols = nullptr;
    uint32_t symbolsCount = 0;
};

struct RenderRaytracingPipelineHitGroup {
    const char* hitGroupName = nullptr;
    const char* closestHitName = nullptr;
    const char* anyHitName = nullptr;
    const char* intersectionName = nullptr;
};

struct RenderRaytracingPipelineDesc {
    const RenderRaytracingPipelineLibrary* libraries = nullptr;
    uint32_t librariesCount = 0;
    const RenderRaytracingPipelineHitGroup* hitGroups = nullptr;
    uint32_t hitGroupsCount = 0;
    const RenderPipelineLayout* pipelineLayout = nullptr;
    uint32_t maxPayloadSize = 0;
    uint32_t maxAttributeSize = 0;
    uint32_t maxRecursionDepth = 0;
    bool stateUpdateEnabled = false;
};

struct RenderPipelineProgram {
    uint32_t programIndex = 0;
};

// ---- Command-list records ----

struct RenderBufferBarrier {
    RenderBuffer* buffer = nullptr;
    RenderBufferAccessFlags accessFlags = RenderBufferAccess::NONE;
};

// Normally layout is the destination of the transition, and the starting layout is the one
// remembered in the texture, so the caller need not know it.
struct RenderTextureBarrier {
    RenderTexture* texture = nullptr;
    RenderTextureLayout layout = RenderTextureLayout::UNKNOWN;
    // The texture is known to be in `layout` already and stays in it: one that
    // several threads record barriers on at once (a texture of the texture cache
    // once uploaded, sampled by the workload thread and by the Gfx thread's render
    // to RAM). The barrier is then only an execution and memory dependency from
    // the call's own stages; the layout and stages kept in the texture are neither
    // read nor written, they stay with the one thread that moves it between layouts.
    bool layoutKnown = false;
};

// One end of a copy. A SUBRESOURCE location uses texture, a PLACED_FOOTPRINT location uses buffer;
// type must be set to match, because the copy code decides from it alone which pointer and which
// union member to read.
struct RenderTextureCopyLocation {
    const RenderTexture* texture = nullptr;
    const RenderBuffer* buffer = nullptr;
    RenderTextureCopyType type = RenderTextureCopyType::UNKNOWN;
    // The two layouts overlap: subresource.index lies on the bytes of placedFootprint.format, so
    // filling one destroys the other.
    union {
        struct {
            uint32_t index;
            uint32_t arrayIndex;
        } subresource;
        struct {
            RenderFormat format;
            uint32_t width;
            uint32_t height;
            uint32_t depth;
            uint32_t rowWidth;
            uint64_t offset;
        } placedFootprint;
    };
    // Starts with the larger member, zeroed, which gives offsets, sizes and format a known value
    // before the caller fills in its part.
    RenderTextureCopyLocation() : placedFootprint() {}
};

// The right, bottom and back edges are exclusive, so sizes are plain differences: left 16 and
// right 48 give a width of 32. A flat texture needs back = front + 1, since the default 0 to 0 has
// no depth. The fields are unsigned, so an edge pair in the wrong order wraps to a huge size.
struct RenderBox {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t front = 0;
    uint32_t right = 0;
    uint32_t bottom = 0;
    uint32_t back = 0;
};

// Also with exclusive right and bottom edges. The coordinates are signed, but the Vulkan code
// casts the differences to unsigned, so right must not be less than left, nor bottom less than
// top.
struct RenderRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The default depth range is 0 to 1, but width and height start at 0 and must be set.
struct RenderViewport {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float minDepth = 0.0f;
    float maxDepth = 1.0f;
};

struct RenderIndexBufferView {
    RenderBufferReference buffer;
    uint32_t size = 0;
    RenderFormat format = RenderFormat::UNKNOWN;
};

struct RenderVertexBufferView {
    RenderBufferReference buffer;
    uint32_t size = 0;
};

// ---- Ray-tracing records ----

struct RenderBottomLevelASMesh {
    RenderBufferReference indexBuffer;
    RenderBufferReference vertexBuffer;
    RenderFormat indexFormat = RenderFormat::UNKNOWN;
    RenderFormat vertexFormat = RenderFormat::UNKNOWN;
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint32_t vertexStride = 0;
    bool isOpaque = false;
};

// Carries the result of preparing a build to the command that records it, together with the sizes
// the caller needs for the scratch and result buffers.
struct RenderBottomLevelASBuildInfo {
    uint32_t meshCount = 0;
    uint32_t primitiveCount = 0;
    bool preferFastBuild = false;
    bool preferFastTrace = false;
    uint64_t scratchSize = 0;
    uint64_t accelerationStructureSize = 0;
    // Raw bytes to keep back-end types out of this header. On Vulkan they are read as an array of
    // meshCount VkAccelerationStructureGeometryKHR records, so the vector must stay alive and
    // unchanged until the build has been recorded.
    std::vector<uint8_t> buildData;
};

struct RenderTopLevelASInstance {
    RenderBufferReference bottomLevelAS;
    uint32_t instanceID = 0;
    // A ray meets an instance only if this mask and the ray's own mask share a bit, so the default
    // 0 hides the instance from all rays.
    uint32_t instanceMask = 0;
    uint32_t instanceContributionToHitGroupIndex = 0;
    bool cullDisable = false;
    // Three rows of four, the last column being the translation. The default is all zero, not
    // identity, and would collapse the geometry to a point, so it must be filled.
    float transform[3][4] = {};
};

struct RenderTopLevelASBuildInfo {
    // Instance records as bytes, to be placed in a buffer; that buffer, not this vector, is what
    // buildTopLevelAS is given.
    std::vector<uint8_t> instancesBufferData;
    uint32_t instanceCount = 0;
    bool preferFastBuild = false;
    bool preferFastTrace = false;
    uint64_t scratchSize = 0;
    uint64_t accelerationStructureSize = 0;
};

struct RenderShaderBindingGroup {
    const RenderPipelineProgram* pipelinePrograms = nullptr;
    uint32_t pipelineProgramsCount = 0;
};

struct RenderShaderBindingGroups {
    RenderShaderBindingGroup rayGen;
    RenderShaderBindingGroup miss;
    RenderShaderBindingGroup hitGroup;
    RenderShaderBindingGroup callable;
};

// Where one group of records lies in the table, relative to the start of the table. A size of 0
// marks an absent group, for which the Vulkan code passes address 0.
struct RenderShaderBindingGroupInfo {
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t stride = 0;
    uint32_t startIndex = 0;
};

struct RenderShaderBindingGroupsInfo {
    RenderShaderBindingGroupInfo rayGen;
    RenderShaderBindingGroupInfo miss;
    RenderShaderBindingGroupInfo hitGroup;
    RenderShaderBindingGroupInfo callable;
};

struct RenderShaderBindingTableInfo {
    std::vector<uint8_t> tableBufferData;
    RenderShaderBindingGroupsInfo groups;
};

}  // namespace rhi
