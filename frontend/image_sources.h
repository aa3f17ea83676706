#pragma once
// Images the menus hand over as encoded bytes (a game's or a mod's thumbnail)
// under a source name, which an image element then names as its "src". The
// render interface looks the name up when an element first draws it.
//
// Releasing a name only withdraws it: elements that already hold the bytes keep
// them until they let go, so releasing never pulls an image from under an
// element that still shows it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vuderuui {

// Queues the bytes under the name, replacing what was queued under it before.
void queue_image_from_bytes(const std::string& src, std::vector<uint8_t> bytes);
// Withdraws the name; nothing when none is queued under it.
void release_image(const std::string& src);
// The bytes queued under the name, or null.
std::shared_ptr<const std::vector<uint8_t>> find_queued_image(const std::string& src);
bool is_image_queued(const std::string& src);
// The names queued now, sorted.
std::vector<std::string> queued_image_names();

// Called with each name as it is released, before it is withdrawn (diagnostics
// and tests). Null removes it.
void set_image_release_observer(std::function<void(const std::string&)> observer);

}  // namespace vuderuui
