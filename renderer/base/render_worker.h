#pragma once
// What one renderer thread needs to record and submit GPU work synchronously:
// a command queue of one type, one command list on it and a fence.
#include <memory>
#include <string>

#include "renderer/rhi/render_interface.h"

namespace VE64 {

class RenderWorker {
public:
    RenderWorker(rhi::RenderDevice* device, const std::string& name, rhi::RenderCommandListType commandListType);
    ~RenderWorker();
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // Submits the command list, signalling the fence.
    void execute();
    // Returns once the last `execute` has finished on the GPU.
    void wait();

    rhi::RenderDevice* device = nullptr;
    std::string name;
    std::unique_ptr<rhi::RenderCommandQueue> commandQueue;
    std::unique_ptr<rhi::RenderCommandList> commandList;
    std::unique_ptr<rhi::RenderCommandFence> commandFence;
};

// Begins the worker's command list; at the end of the scope ends it, submits it
// and waits for the GPU.
class RenderWorkerExecution {
public:
    explicit RenderWorkerExecution(RenderWorker* worker);
    ~RenderWorkerExecution();
    RenderWorkerExecution(const RenderWorkerExecution&) = delete;
    RenderWorkerExecution& operator=(const RenderWorkerExecution&) = delete;

private:
    RenderWorker* worker_;
};

}  // namespace VE64
