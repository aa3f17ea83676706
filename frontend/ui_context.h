#pragma once
// UI contexts: independent pieces of the menus (the launcher, the configuration
// modal, the prompt overlay ...), each owning one document, the styles and
// elements built in it and the work queued for it.
//
// A thread opens a context before it builds or changes anything in it and has at
// most one open; opening takes the context's lock, so two threads never work in
// one context at once. Misuse of this protocol ends the process with a fixed
// message ("Fatal error in mod - ..."). The registry lock is recursive and held
// only for lookups, never while a context stays open.

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/document.h"
#include "frontend/element.h"
#include "frontend/slot_map.h"
#include "frontend/ui_ids.h"

namespace vuderuui {

struct QueuedText {
    std::string text;
    ResourceId element;
};

struct ContextData {
    explicit ContextData(docengine::ElementDocument* document);
    ContextData(const ContextData&) = delete;

    std::mutex lock;
    SlotMap<std::unique_ptr<Style>> resources;
    docengine::ElementDocument* document;
    ResourceId root_id;  // reserved first, so always the first key of `resources`
    Document root;
    Element* autofocus_element = nullptr;
    std::vector<Element*> loose_elements;
    std::set<ResourceId> to_update;
    std::vector<QueuedText> queued_texts;
    bool captures_input = true;
    bool captures_mouse = true;
    bool owns_document = false;  // made for this context, closed with it
};

// A new context around an empty "body" document, hidden until shown.
ContextId create_context();
// A context around a document (null: the shared placeholder document).
ContextId create_context(docengine::ElementDocument* document);
// A context around the document loaded from an RML file.
ContextId create_context(const std::filesystem::path& path);
void destroy_context(ContextId id);
void destroy_all_contexts();

// Closes the thread's open context and returns its id; none open: returns -1.
ContextId try_close_current_context();
ContextId get_current_context();
// The thread's open context, or -1 (no error).
ContextId peek_current_context();
ContextId get_context_from_document(docengine::ElementDocument* document);
// Whether the id names a live context (no error for one that does not).
bool context_exists(ContextId id);

// Runs `work` with `context` open on this thread: the thread's own open context
// (if another) is closed for the while and opened again afterwards, also when
// `work` throws.
template <typename Work>
void with_context_open(ContextId context, Work&& work);

// The fatal report of the context protocol; never returns.
[[noreturn]] void context_error(int code);
// "Fatal error in mod - <text>." for a code.
std::string context_error_message(int code);

// The element id a context gives an element: type name, '-', the id in decimal.
std::string element_id_for(const std::string& type_name, ResourceId id);

template <typename T, typename... Args>
T* ContextId::create_element(Args&&... args) {
    ResourceId id = reserve_resource(true);
    T* element = new T(id, std::forward<Args>(args)...);
    return add_resource(id, element) ? element : nullptr;
}

template <typename Work>
void with_context_open(ContextId context, Work&& work) {
    const ContextId open = peek_current_context();
    if (open == context) {
        work();
        return;
    }
    struct Restore {
        ContextId context, open;
        ~Restore() {
            context.close();
            if (!open.is_null()) open.open();
        }
    };
    try_close_current_context();
    context.open();
    Restore restore{context, open};
    work();
}

}  // namespace vuderuui
