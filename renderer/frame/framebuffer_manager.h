#pragma once
// The N64 framebuffers by RDRAM address, in their least form: the display-list
// state owns one. Framebuffers, the RDRAM check and the uploads come with the
// framebuffer pairs and the frame pipeline.
namespace VE64 {

class FramebufferManager {};

}  // namespace VE64
