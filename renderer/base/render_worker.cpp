/*
 * Records GPU work into a worker's one command list and runs it synchronously: a
 * RenderWorkerExecution begins the list when constructed and submits it and waits when destroyed.
 * List and fence are shared, so executions on one worker must not overlap.
 */
#include "renderer/base/render_worker.h"

namespace VE64 {

RenderWorker::RenderWorker(rhi::RenderDevice* device, const std::string& name,
                           rhi::RenderCommandListType commandListType)
    : device(device), name(name) {
    commandQueue = device->createCommandQueue(commandListType);
    commandList = commandQueue->createCommandList();
    commandFence = device->createCommandFence();
}

RenderWorker::~RenderWorker() {
    // The command list was created from the queue, so it is released before it.
    commandFence.reset();
    commandList.reset();
    commandQueue.reset();
}

void RenderWorker::execute() {
    const rhi::RenderCommandList* lists[] = {commandList.get()};
    commandQueue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, commandFence.get());
}

void RenderWorker::wait() { commandQueue->waitForCommandFence(commandFence.get()); }

RenderWorkerExecution::RenderWorkerExecution(RenderWorker* worker) : worker_(worker) { worker_->commandList->begin(); }

// A failure here cannot be reported to the caller: destructors are noexcept, so
// anything thrown ends the process.
RenderWorkerExecution::~RenderWorkerExecution() {
    worker_->commandList->end();
    worker_->execute();
    worker_->wait();
}

}  // namespace VE64
