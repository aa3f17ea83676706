/*
 * Builds specialised raster shaders on worker threads and hands finished ones to the renderer. A
 * state passes from submit through requested_, which filters repeats, to queue_; a worker takes
 * it, runs builder_ and stores the result in shaders_, where getRasterShader finds it. Each of
 * these containers has its own mutex, and queueMutex_ also guards busyWorkers_ and
 * builtSinceIdle_. Builds read the device, modules and uber pipelines without a lock, so setup
 * must run while no worker is building, after stopCompilation and reset if it ran before.
 */
#include "renderer/shaders/raster_shader_cache.h"

#include <exception>

#include "common/log.h"
#include "renderer/base/thread_utilities.h"
#include "renderer/shaders/raster_shader_uber.h"
#include "renderer/shaders/shader_compiler.h"
#include "renderer/shaders/shader_library.h"

namespace VE64 {
namespace {

uint64_t paramsHash(const RenderParams& params) { return params.hash(); }

}  // namespace

// Both hashed containers go through this pointer, so changing it while they hold entries would
// make lookups miss them.
RasterShaderCache::KeyHash RasterShaderCache::keyHash = &paramsHash;

RasterShaderCache::RasterShaderCache(uint32_t workerCount, uint32_t uberThreadCount, bool workersAtIdlePriority)
    : workersAtIdlePriority_(workersAtIdlePriority),
      uberThreadCount_(uberThreadCount == 0 ? 1 : uberThreadCount),
      compiler_(std::make_unique<ShaderCompiler>()) {
    builder_ = [this](const RenderParams& params) { return build(params); };
    const uint32_t count = workerCount == 0 ? 1 : workerCount;
    // Workers start out counted as busy and subtract themselves on entering the loop, so
    // waitUntilIdle cannot return before they have all started.
    busyWorkers_ = static_cast<int>(count);
    for (uint32_t i = 0; i < count; i++) {
        workers_.push_back(std::make_unique<Worker>());
        // The thread keeps this raw pointer; the heap allocation keeps it valid while the vector
        // grows.
        Worker* worker = workers_.back().get();
        worker->thread = std::thread([this, worker] { workerLoop(worker); });
    }
}

RasterShaderCache::~RasterShaderCache() {
    for (const std::unique_ptr<Worker>& worker : workers_) {
        {
            // Changing the flag under the queue mutex keeps a worker from testing it, missing the
            // notification and then sleeping through the join.
            std::lock_guard<std::mutex> lock(queueMutex_);
            worker->running = false;
        }
        queueCondition_.notify_all();
        worker->thread.join();
    }
    workers_.clear();
    compiler_.reset();
    shaders_.clear();
    requested_.clear();
    queue_.clear();
    for (SpirvParser& slot : spirvModules_) slot.clear();
    ownedUber_.reset();
}

void RasterShaderCache::setup(rhi::RenderDevice* device, rhi::RenderShaderFormat shaderFormat,
                              const ShaderLibrary* shaderLibrary, const rhi::RenderMultisampling& multisampling,
                              UberBuild uberBuild) {
    device_ = device;
    shaderFormat_ = shaderFormat;
    multisampling_ = multisampling;
    // The old uber object waits for its own threads when it goes.
    std::unique_ptr<RasterShaderUber> previous = std::move(ownedUber_);
    ownedUber_ = std::make_unique<RasterShaderUber>(device, shaderFormat, multisampling, shaderLibrary, uberThreadCount_,
                                                    uberBuild);
    // Repointed before the old object is destroyed, so uber does not refer to a dead one.
    uber = ownedUber_.get();
    previous.reset();
    if (shaderFormat == rhi::RenderShaderFormat::SPIRV && shaderLibrary != nullptr) {
        loadRasterSpecializationModules(spirvModules_, shaderLibrary->textureArrayForm);
    }
}

void RasterShaderCache::submit(const RenderParams& params) {
    {
        std::lock_guard<std::mutex> lock(requestedMutex_);
        // A state stays in requested_ after its build succeeds or fails, so repeated draws stop
        // here.
        if (!requested_.insert(params).second) return;
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.push_back(params);
    }
    queueCondition_.notify_all();
}

// The lock covers just the lookup. The cache keeps ownership, and reset destroys the shader behind
// the returned pointer.
const RasterShader* RasterShaderCache::getRasterShader(const RenderParams& params) const {
    std::lock_guard<std::mutex> lock(shadersMutex_);
    const auto found = shaders_.find(params);
    return found == shaders_.end() ? nullptr : found->second.get();
}

uint32_t RasterShaderCache::shaderCount() const {
    std::lock_guard<std::mutex> lock(shadersMutex_);
    return static_cast<uint32_t>(shaders_.size());
}

uint32_t RasterShaderCache::queuedCount() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return static_cast<uint32_t>(queue_.size());
}

void RasterShaderCache::stopCompilation() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Dropped states remain in requested_, so submit ignores them until reset.
        std::deque<RenderParams>().swap(queue_);
    }
    for (;;) {
        // Taken afresh on each pass so that a finishing worker can get the mutex and count itself
        // idle.
        std::lock_guard<std::mutex> lock(queueMutex_);
        if (busyWorkers_ <= 0) return;
    }
}

void RasterShaderCache::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(queueMutex_);
    // An empty queue is not enough, since the last state may still be building.
    idleCondition_.wait(lock, [&] { return queue_.empty() && busyWorkers_ <= 0; });
}

void RasterShaderCache::reset() {
    {
        std::lock_guard<std::mutex> lock(shadersMutex_);
        // Shaders go before requests: in the other order a state resubmitted in between could be
        // built and then wiped while still marked as requested.
        shaders_.clear();
    }
    std::lock_guard<std::mutex> lock(requestedMutex_);
    requested_.clear();
}

std::unique_ptr<RasterShader> RasterShaderCache::build(const RenderParams& params) {
    // Not set up on a device: nothing can be built, the uber pipelines draw.
    if (device_ == nullptr) return nullptr;
    // Sharing the uber layout lets a specialised pipeline stand in for an uber one with the same
    // bindings.
    const rhi::RenderPipelineLayout* layout = uber != nullptr ? uber->pipelineLayout.get() : nullptr;
    const rhi::RenderMultisampling multisampling = multisampling_;
    return std::make_unique<RasterShader>(device_, params, layout, shaderFormat_, multisampling, compiler_.get(),
                                          spirvModules_);
}

void RasterShaderCache::workerLoop(Worker* worker) {
    Thread::setCurrentThreadName("VE64 Shader");
    if (workersAtIdlePriority_) Thread::setCurrentThreadPriority(Thread::Priority::Idle);
    while (worker->running) {
        std::unique_lock<std::mutex> lock(queueMutex_);
        busyWorkers_--;
        if (queue_.empty() && busyWorkers_ <= 0) {
            // Once per burst of builds: every state asked for so far is answered.
            if (builtSinceIdle_) cvlog::log(cvlog::Renderer, "specialised raster shaders ready: %u", shaderCount());
            builtSinceIdle_ = false;
            idleCondition_.notify_all();
        }
        queueCondition_.wait(lock, [&] { return !worker->running || !queue_.empty(); });
        // Counted before the mutex is released, so nobody sees an empty queue and no busy worker
        // while a state is in hand.
        busyWorkers_++;
        if (queue_.empty()) continue;
        const RenderParams params = queue_.front();
        queue_.pop_front();
        // Released for the build, so other workers and submit can go on meanwhile.
        lock.unlock();
        // A failed build keeps the uber pipelines for this state: it stays
        // requested and is not tried again until reset.
        std::unique_ptr<RasterShader> shader;
        try {
            shader = builder_(params);
        } catch (const std::exception& e) {
            cvlog::log(cvlog::Renderer, "specialised shader for %08X %08X %08X %08X %08X not built: %s", params.ccL,
                       params.ccH, params.omL, params.omH, params.flags, e.what());
        }
        if (shader == nullptr) continue;
        {
            std::lock_guard<std::mutex> shadersLock(shadersMutex_);
            shaders_[params] = std::move(shader);
        }
        // shadersMutex_ is already released here. The idle log takes it while holding queueMutex_,
        // so nesting them the other way round could deadlock.
        std::lock_guard<std::mutex> queueLock(queueMutex_);
        builtSinceIdle_ = true;
    }
}

}  // namespace VE64
