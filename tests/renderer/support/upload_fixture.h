#pragma once
// A GPU test fixture (`Base`: rhitest::GpuTest or one built on it) with the
// workload thread's render worker and its two buffer uploaders, the draw data's
// and the transforms', made after the device and gone before it.
#include <memory>

#include "renderer/base/render_worker.h"
#include "renderer/frame/buffer_uploader.h"
#include "renderer/rhi/render_interface.h"

namespace cvtest {

template <class Base>
class UploadFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped()) return;
        worker = std::make_unique<VE64::RenderWorker>(this->device.get(), "Test Upload",
                                                      rhi::RenderCommandListType::DIRECT);
        uploader = std::make_unique<VE64::BufferUploader>(this->device.get());
        transformUploader = std::make_unique<VE64::BufferUploader>(this->device.get());
    }
    void TearDown() override {
        transformUploader.reset();
        uploader.reset();
        worker.reset();
        Base::TearDown();
    }

    // Waits for both uploaders and records their barriers and copies into `list`.
    void recordUploads(rhi::RenderCommandList* list) {
        uploader->wait();
        transformUploader->wait();
        for (VE64::BufferUploader* u : {uploader.get(), transformUploader.get()}) {
            u->recordBarriersBefore(list);
            u->recordCopies(list);
            u->recordBarriersAfter(list);
        }
    }

    std::unique_ptr<VE64::RenderWorker> worker;
    std::unique_ptr<VE64::BufferUploader> uploader;
    std::unique_ptr<VE64::BufferUploader> transformUploader;
};

}  // namespace cvtest
