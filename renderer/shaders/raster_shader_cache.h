#pragma once
// The raster shader cache: every draw state the display-list state records (fill
// mode aside) is queued once, and "VE64 Shader" workers at idle priority build a
// specialised `RasterShader` for it in the background. The framebuffer renderer
// asks for each draw's shader and draws with the uber pipelines (also owned here,
// made by `setup`) while it does not exist, so nothing waits for a build.
// Entries are keyed by the whole 20-byte draw state: two states whose hashes
// collide keep a shader each.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "renderer/base/draw_data.h"
#include "renderer/rhi/render_interface.h"
#include "renderer/shaders/raster_pipeline.h"
#include "renderer/shaders/raster_shader.h"

namespace VE64 {

class RasterShaderUber;
class ShaderCompiler;
class ShaderLibrary;

class RasterShaderCache {
public:
    // The application gives n / 2 workers of n hardware threads (at least one) and
    // 1 uber thread below four hardware threads, else n - 2.
    // The workers build at idle priority unless `workersAtIdlePriority` is false
    // (a test that must see them build on a loaded machine, which idle threads
    // would wait on for ever).
    RasterShaderCache(uint32_t workerCount = 1, uint32_t uberThreadCount = 1, bool workersAtIdlePriority = true);
    ~RasterShaderCache();
    RasterShaderCache(const RasterShaderCache&) = delete;
    RasterShaderCache& operator=(const RasterShaderCache&) = delete;

    // At start and after a multisampling change (after stopCompilation and reset):
    // new uber pipelines (made as `uberBuild` says), and the specialisable modules
    // parsed for SPIR-V.
    void setup(rhi::RenderDevice* device, rhi::RenderShaderFormat shaderFormat, const ShaderLibrary* shaderLibrary,
               const rhi::RenderMultisampling& multisampling, UberBuild uberBuild = UberBuild::Ahead);

    // Queues a draw state unless it was queued since the last reset.
    void submit(const RenderParams& params);
    // The finished shader of a draw state, or null.
    const RasterShader* getRasterShader(const RenderParams& params) const;
    RasterShaderUber* getRasterShaderUber() const { return uber; }
    uint32_t shaderCount() const;
    // States waiting for a worker.
    uint32_t queuedCount() const;
    uint32_t workerCount() const { return static_cast<uint32_t>(workers_.size()); }
    uint32_t uberThreadCount() const { return uberThreadCount_; }
    // Drops the queued states and returns once no worker is building.
    void stopCompilation();
    // Returns once every queued state has been built (or failed) and no worker is
    // building: what a test or benchmark waits on before it draws.
    void waitUntilIdle();
    // Destroys every finished shader and forgets every queued state.
    void reset();

    // The uber pipelines every draw falls back on: the ones `setup` made, or ones
    // a test hands in (not owned then).
    RasterShaderUber* uber = nullptr;

    // What builds one shader; tests replace it. It may raise: the state then keeps
    // the uber pipelines until reset.
    using Builder = std::function<std::unique_ptr<RasterShader>(const RenderParams&)>;
    void setBuilder(Builder builder) { builder_ = std::move(builder); }
    // The bucket hash of a key; tests replace it to force collisions.
    using KeyHash = uint64_t (*)(const RenderParams&);
    static KeyHash keyHash;

private:
    struct Hasher {
        size_t operator()(const RenderParams& params) const { return static_cast<size_t>(keyHash(params)); }
    };
    struct Worker {
        std::thread thread;
        std::atomic<bool> running{true};
    };

    void workerLoop(Worker* worker);
    std::unique_ptr<RasterShader> build(const RenderParams& params);

    rhi::RenderDevice* device_ = nullptr;
    std::unique_ptr<RasterShaderUber> ownedUber_;
    SpirvParser spirvModules_[kRasterModuleSlots];
    std::mutex requestedMutex_;
    std::deque<RenderParams> queue_;
    mutable std::mutex queueMutex_;
    int busyWorkers_ = 0;
    bool workersAtIdlePriority_ = true;
    bool builtSinceIdle_ = false;  // a shader was stored since the workers were last idle
    std::condition_variable queueCondition_;
    std::condition_variable idleCondition_;
    std::unordered_set<RenderParams, Hasher> requested_;
    std::unordered_map<RenderParams, std::unique_ptr<RasterShader>, Hasher> shaders_;
    mutable std::mutex shadersMutex_;
    std::vector<std::unique_ptr<Worker>> workers_;
    uint32_t uberThreadCount_ = 1;
    rhi::RenderShaderFormat shaderFormat_ = rhi::RenderShaderFormat::UNKNOWN;
    std::unique_ptr<ShaderCompiler> compiler_;
    rhi::RenderMultisampling multisampling_;
    Builder builder_;
};

}  // namespace VE64
