#pragma once
// Handles of the frontend: a UI context by `ContextId`, a style or element inside
// one by `ResourceId`. Both are keys of a slot map (frontend/slot_map.h); -1
// means none. Bit 30 of a ResourceId marks an element.

#include <cstdint>
#include <string>
#include <utility>

#include "frontend/slot_map.h"

namespace docengine {
class ElementDocument;
}

namespace vuderuui {

class Style;
class Element;
class Document;

inline constexpr uint32_t kElementBit = 1u << 30;

struct ResourceId {
    uint32_t slot_id = kNullKey;

    constexpr ResourceId() = default;
    constexpr explicit ResourceId(uint32_t id) : slot_id(id) {}
    bool operator==(const ResourceId&) const = default;
    auto operator<=>(const ResourceId&) const = default;
    bool is_null() const { return slot_id == kNullKey; }
    bool is_element() const { return (slot_id & kElementBit) != 0; }

    // The object behind the id in the thread's open context.
    Style* operator->();
    const Style* operator->() const;
    Style& operator*();
    const Style& operator*() const;
};

struct ContextId {
    uint32_t slot_id = kNullKey;

    constexpr ContextId() = default;
    constexpr explicit ContextId(uint32_t id) : slot_id(id) {}
    bool operator==(const ContextId&) const = default;
    bool is_null() const { return slot_id == kNullKey; }

    // Opening and closing, per thread (a thread has at most one context open).
    void open();
    void close();
    // False when this context already is the thread's open one; otherwise opens it.
    bool open_if_not_already();

    // Accessors; the context need not be open.
    docengine::ElementDocument* get_document();
    Document* get_root_element();
    Element* get_last_focused_element();
    Element* get_autofocus_element();
    void set_autofocus_element(Element* element);
    bool captures_input();
    bool captures_mouse();
    void set_captures_input(bool captures);
    void set_captures_mouse(bool captures);

    // Resources; each requires this context to be the thread's open one.
    ResourceId reserve_resource(bool is_element);
    Style* add_resource(ResourceId id, Style* owned);
    Style* create_style();
    template <typename T, typename... Args>
    T* create_element(Args&&... args);
    // Always the thread's open context, whatever `this` is.
    static Style* get_resource(ResourceId id);
    void destroy_resource(ResourceId id);
    void destroy_resource(Style* resource);
    void destroy_element(Element* element);
    void clear_resources();
    void add_loose_element(Element* element);
    void queue_element_update(ResourceId id);
    void queue_set_text(Element* element, std::string text);
    // Applies the queued updates and texts; run once per frame with the context open.
    void process_updates();
    Element* get_focused_element();
};

inline constexpr ContextId kNoContext{};

}  // namespace vuderuui
