/*
 * Keeps the UI contexts, each a record with a document, a root element and the styles and elements
 * made in it. A registry behind one lock maps ids and documents to records, while each record has
 * a lock of its own that a thread holds as long as it has the context open. A thread has at most
 * one context open, remembered in thread-local variables, and resource operations check their id
 * against it. Elements queue updates and texts, which process_updates delivers later. Misuse is
 * reported as a fatal error.
 */
#include "frontend/ui_context.h"

#include <algorithm>
#include <map>

#include "frontend/app_folder.h"
#include "frontend/error_report.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_state.h"
#include "os/errors.h"

namespace vuderuui {
namespace {

// Indexed by ErrorCode, so a new text and its code must go in at the same position in both lists.
constexpr const char* kErrorTexts[] = {
    "Attempted to open a UI context without closing another UI context",
    "Attempted to open an invalid UI context",
    "Attempted to close a UI context without one being open",
    "Attempted to close a different UI context than the one that's open",
    "Attempted to destroy an invalid UI element",
    "Attempted to get the current UI context with no UI context open",
    "Attempted to create a UI resource with no open UI context",
    "Attempted to create a UI resource in a different UI context than the one that's open",
    "Attempted to update a UI element with no open UI context",
    "Attempted to update a UI element in a different UI context than the one that's open",
    "Attempted to set the text of a UI element with no open UI context",
    "Attempted to set the text of a UI element in a different UI context than the one that's open",
    "Attempted to get a UI resource with no open UI context",
    "Failed to get a UI resource from the current open UI context",
    "Attempted to destroy a UI resource with no open UI context",
    "Attempted to destroy a UI resource in a different UI context than the one that's open",
    "Attempted to destroy a UI resource that doesn't exist in the current context",
    "Attempted to get the document of an invalid UI context",
    "Attempted to get the autofocus element of an invalid UI context",
    "Attempted to set the autofocus element of an invalid UI context",
    "Internal error in UI context",
};

enum ErrorCode {
    kOpenWhileOpen = 0,
    kOpenInvalid = 1,
    kCloseNone = 2,
    kCloseOther = 3,
    kDestroyInvalid = 4,
    kCurrentNone = 5,
    kResourceNone = 6,
    kResourceOther = 7,
    kUpdateNone = 8,
    kUpdateOther = 9,
    kTextNone = 10,
    kTextOther = 11,
    kGetNone = 12,
    kGetInvalid = 13,
    kDestroyResourceNone = 14,
    kDestroyResourceOther = 15,
    kDestroyResourceMissing = 16,
    kDocumentInvalid = 17,
    kAutofocusGetInvalid = 18,
    kAutofocusSetInvalid = 19,
    kInternal = 20,
};

// The lock guards both maps. A context built without a document is absent from document_contexts,
// since it stands on the shared placeholder.
struct Registry {
    std::recursive_mutex lock;
    SlotMap<ContextData> contexts;
    std::map<docengine::ElementDocument*, ContextId> document_contexts;
};

// Kept for the whole process (never destroyed at exit: elements may not be
// destroyed without their context open).
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// These two change together: the pointer spares a registry lookup and is valid because the open
// context's lock is held.
thread_local ContextId open_context;
thread_local ContextData* open_context_data = nullptr;

// Stands in where a record is built before it has a document of its own. Contexts share this one
// instance, so it belongs to none of them.
docengine::ElementDocument* placeholder_document() {
    static docengine::ElementDocument* placeholder = new docengine::ElementDocument(nullptr, "");
    return placeholder;
}

// The registry lock is released on return, so the pointer is good only until the record is erased.
// An id with no live record gives null.
ContextData* find_context(ContextId id) {
    std::lock_guard lock(registry().lock);
    return registry().contexts.find(id.slot_id);
}

// The open context's record, after the two checks every resource operation makes.
ContextData& require_open(ContextId id, int none_code, int other_code) {
    // The dereference at the end relies on context_error not returning, as it has no check of its
    // own.
    if (open_context.is_null()) context_error(none_code);
    if (open_context != id) context_error(other_code);
    return *open_context_data;
}

// Making a second context for the same document redirects the document's entry to the newer one.
ContextId build_context(docengine::ElementDocument* document, bool given) {
    std::lock_guard lock(registry().lock);
    ContextId id(registry().contexts.insert(document ? document : placeholder_document()));
    if (given) registry().document_contexts[document] = id;
    return id;
}

// Destroys every resource of the thread's open context (its record is `data`).
void destroy_all_resources(ContextId id) {
    ContextData& data = require_open(id, kDestroyResourceNone, kDestroyResourceOther);
    data.root.clear_children();
    // The list is moved out before the walk because destroy_resource erases from
    // data.loose_elements, which would upset a loop running over that same vector.
    std::vector<Element*> loose = std::move(data.loose_elements);
    data.loose_elements.clear();
    for (Element* element : loose) id.destroy_element(element);
}

// What the record still holds after its tree went (styles, elements never given
// a parent) is destroyed while the context is open, as elements need.
void destroy_remaining_resources(ContextId id, ContextData& data) {
    // Keys are gathered first since destroying a resource removes its slot, which must not happen
    // during for_each. The root's own slot is left to go with the record.
    std::vector<uint32_t> keys;
    data.resources.for_each([&](uint32_t key, std::unique_ptr<Style>& object) {
        if (object && key != data.root_id.slot_id) keys.push_back(key);
    });
    for (uint32_t key : keys) {
        // Looked up again because destroying an earlier resource may have taken this one with it.
        std::unique_ptr<Style>* slot = data.resources.find(key);
        if (slot && *slot) id.destroy_resource(ResourceId(key));
    }
}

}  // namespace

// Members initialise in the order of their declaration, so resources must be declared before
// root_id, and root_id before root. The root is held twice under one id: as the Document in the
// record and as an Element wrapper in the slot map.
ContextData::ContextData(docengine::ElementDocument* document_)
    : document(document_), root_id(resources.insert()), root(root_id, document_) {
    *resources.find(root_id.slot_id) = std::make_unique<Element>(root_id, document_);
}

// Codes 0 to 20 pick a text; others, such as -1 or 21, get the fallback instead of reading outside
// the table.
std::string context_error_message(int code) {
    const char* text = code >= 0 && code <= kInternal ? kErrorTexts[code] : "Unknown UI context error";
    return std::string("Fatal error in mod - ") + text + ".";
}

// Callers go on to use pointers they have just found null, so this must not return to them.
void context_error(int code) {
    report_fatal_error(context_error_message(code));
    n64os::fatal_exit(__FILE__, __LINE__, "context_error", 1);
}

// Type name "x" with slot id 5 gives "x-5". get_focused_element compares these strings to get from
// a document element back to its wrapper, so they have to stay unique within a context.
std::string element_id_for(const std::string& type_name, ResourceId id) {
    return type_name + "-" + std::to_string(id.slot_id);
}

// --- Creation and destruction ----------------------------------------------------------------------

ContextId create_context(docengine::ElementDocument* document) { return build_context(document, document != nullptr); }

// The calling thread must have no context open, because the new one is opened here for a moment.
ContextId create_context() {
    docengine::ElementDocument* document = create_empty_document();
    ContextId id = build_context(document, true);
    {
        std::lock_guard lock(registry().lock);
        // Marks the document to be closed along with the context. The overload that takes a
        // caller's document does not set this, so that document outlives its context.
        registry().contexts.find(id.slot_id)->owns_document = true;
    }
    id.open();
    // Relative sources (icons, images) resolve inside the assets folder.
    std::filesystem::path assets = get_asset_path("");
    // u8string yields char8_t, which does not convert to std::string, so the UTF-8 bytes are
    // copied one by one.
    std::u8string source = assets.u8string();
    document->SetSourceURL(std::string(source.begin(), source.end()));
    id.close();
    // Hidden after the close, since hiding can run handlers that open contexts, and opening a
    // second one on this thread is fatal.
    document->Hide();
    return id;
}

ContextId create_context(const std::filesystem::path& path) {
    // Starts on the placeholder so that the context exists and is already open while the document
    // loads.
    ContextId id = build_context(nullptr, false);
    // The UI lock before the context's own, in the UI loop's order (it holds
    // the UI lock when an event opens a context): loading takes the UI lock.
    std::lock_guard ui(ui_lock());
    id.open();
    docengine::ElementDocument* document = load_document(path);
    {
        // Document, root and map entry are exchanged under the registry lock because the accessors
        // read them under it, without opening the context.
        std::lock_guard lock(registry().lock);
        ContextData* data = registry().contexts.find(id.slot_id);
        data->document = document;
        data->owns_document = true;
        // The root and its wrapper stand for the loaded document from now on.
        data->root.~Document();
        // Built anew in the same storage and under the same id, so the root's address and root_id
        // do not change.
        new (&data->root) Document(data->root_id, document);
        *data->resources.find(data->root_id.slot_id) = std::make_unique<Element>(data->root_id, document);
        registry().document_contexts[document] = id;
    }
    id.close();
    document->Hide();
    return id;
}

// Must be called with no context open on the thread, since open() refuses a second one.
void destroy_context(ContextId id) {
    {
        std::lock_guard lock(registry().lock);
        // Compares the version kept for the slot with the one inside the id. A handle whose slot
        // has moved on is reported here as a bad destroy, before open() could report it as a bad
        // open.
        std::optional<uint16_t> version = registry().contexts.stored_version(id.slot_id);
        if (!version || (*version & SlotMap<ContextData>::kVersionMask) != SlotMap<ContextData>::version_of(id.slot_id))
            context_error(kDestroyInvalid);
    }
    // Elements may be destroyed only while their context is open, so both sweeps come before the
    // close and the record is erased after it.
    id.open();
    destroy_all_resources(id);
    destroy_remaining_resources(id, *open_context_data);
    id.close();
    docengine::ElementDocument* document = nullptr;
    {
        std::lock_guard lock(registry().lock);
        ContextData* data = registry().contexts.find(id.slot_id);
        // The document pointer is copied out before the erase, as it cannot be read from the
        // record afterwards. A context on the placeholder has no map entry, and erasing a missing
        // key does nothing.
        if (data && data->owns_document) document = data->document;
        if (data) registry().document_contexts.erase(data->document);
        registry().contexts.erase(id.slot_id);
    }
    // A destroyed context is no longer shown.
    forget_destroyed_context(id);
    // The document goes with the context that made it: nothing refers to it any more.
    if (document) close_document(document);
}

void destroy_all_contexts() {
    std::vector<docengine::ElementDocument*> documents;
    std::vector<ContextId> destroyed;
    {
        std::lock_guard lock(registry().lock);
        // Only ids are gathered under the registry lock; the teardown below runs without it.
        registry().contexts.for_each([&](uint32_t key, ContextData&) { destroyed.emplace_back(key); });
    }
    // A context's lock is taken without the registry's: a thread with a context
    // open looks things up in the registry (context, then registry), and hiding
    // a document runs handlers that open contexts. Records never move.
    for (ContextId id : destroyed) {
        ContextData* data = find_context(id);
        if (!data) continue;
        // Hidden before the context's lock is taken and before it becomes the open one, so that
        // handlers find the thread's state as the caller left it.
        if (data->document) data->document->Hide();
        std::lock_guard context_lock(data->lock);
        // The thread-locals are set by hand because open() would fail if the caller already had a
        // context open. The caller's values are put back after the sweeps.
        ContextId previous = open_context;
        ContextData* previous_data = open_context_data;
        open_context = id;
        open_context_data = data;
        destroy_all_resources(id);
        destroy_remaining_resources(id, *data);
        open_context = previous;
        open_context_data = previous_data;
        // Owned documents are collected now and closed at the end, once the records and map
        // entries that refer to them are gone.
        if (data->owns_document) documents.push_back(data->document);
    }
    {
        std::lock_guard lock(registry().lock);
        // Erased one by one, not cleared: the slots' versions move on, so the
        // handles still held elsewhere never match a context made afterwards.
        for (ContextId id : destroyed) registry().contexts.erase(id.slot_id);
        registry().document_contexts.clear();
    }
    for (ContextId id : destroyed) forget_destroyed_context(id);
    for (docengine::ElementDocument* document : documents) close_document(document);
}

// --- Opening and closing ---------------------------------------------------------------------------

void ContextId::open() {
    if (!open_context.is_null()) context_error(kOpenWhileOpen);
    ContextData* data = find_context(*this);
    if (!data) context_error(kOpenInvalid);
    // Waits while another thread has the context open. The thread-locals are set after that, so
    // they name a context only once its lock is held.
    data->lock.lock();
    open_context_data = data;
    open_context = *this;
}

void ContextId::close() {
    if (open_context.is_null()) context_error(kCloseNone);
    if (open_context != *this) context_error(kCloseOther);
    // The record's pointer is kept in a local because the thread-local is cleared first. The
    // unlock comes last: from then on another thread may open the context.
    ContextData* data = open_context_data;
    open_context_data = nullptr;
    open_context = kNoContext;
    data->lock.unlock();
}

// True means this call opened the context and the caller has to close it; false means it was open
// already and must be left so. With a different context open, open() still fails.
bool ContextId::open_if_not_already() {
    if (open_context == *this) return false;
    open();
    return true;
}

// The returned id lets the caller open the same context again later; it is null when there was
// nothing to close.
ContextId try_close_current_context() {
    ContextId id = open_context;
    if (id.is_null()) return kNoContext;
    id.close();
    return id;
}

ContextId get_current_context() {
    if (open_context.is_null()) context_error(kCurrentNone);
    return open_context;
}

// Gives the null id when no context is open, where get_current_context treats that as fatal.
ContextId peek_current_context() { return open_context; }

ContextId get_context_from_document(docengine::ElementDocument* document) {
    // A document no context was registered for gives kNoContext, not an error.
    std::lock_guard lock(registry().lock);
    auto it = registry().document_contexts.find(document);
    return it == registry().document_contexts.end() ? kNoContext : it->second;
}

// The answer can be out of date on return if another thread destroys the context.
bool context_exists(ContextId id) { return find_context(id) != nullptr; }

// --- Accessors -------------------------------------------------------------------------------------

docengine::ElementDocument* ContextId::get_document() {
    // This and the accessors below need the registry lock but not an open context. The lock covers
    // the lookup, not the later use of the returned pointer.
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    if (!data) context_error(kDocumentInvalid);
    return data->document;
}

Document* ContextId::get_root_element() {
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    if (!data) context_error(kDocumentInvalid);
    return &data->root;
}

Element* ContextId::get_last_focused_element() { return get_root_element()->get_last_focused(); }

Element* ContextId::get_autofocus_element() {
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    if (!data) context_error(kAutofocusGetInvalid);
    return data->autofocus_element;
}

void ContextId::set_autofocus_element(Element* element) {
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    if (!data) context_error(kAutofocusSetInvalid);
    data->autofocus_element = element;
}

bool ContextId::captures_input() {
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    // A context that is gone captures nothing, and the setters below ignore it, whereas the
    // accessors above treat it as fatal.
    return data && data->captures_input;
}

bool ContextId::captures_mouse() {
    std::lock_guard lock(registry().lock);
    ContextData* data = registry().contexts.find(slot_id);
    return data && data->captures_mouse;
}

void ContextId::set_captures_input(bool captures) {
    std::lock_guard lock(registry().lock);
    if (ContextData* data = registry().contexts.find(slot_id)) data->captures_input = captures;
}

void ContextId::set_captures_mouse(bool captures) {
    std::lock_guard lock(registry().lock);
    if (ContextData* data = registry().contexts.find(slot_id)) data->captures_mouse = captures;
}

// --- Resources -------------------------------------------------------------------------------------

ResourceId ContextId::reserve_resource(bool is_element) {
    ContextData& data = require_open(*this, kResourceNone, kResourceOther);
    // The slot is taken while still empty, so an object can be given its id on construction and
    // added afterwards.
    uint32_t key = data.resources.insert();
    // The bit marks the id as an element's; process_updates passes over ids without it, apart from
    // the root's.
    return ResourceId(is_element ? key | kElementBit : key);
}

Style* ContextId::add_resource(ResourceId id, Style* owned) {
    ContextData& data = require_open(*this, kResourceNone, kResourceOther);
    // Ownership passes here at once, so when null is returned the object has been deleted and the
    // caller's pointer is dead.
    std::unique_ptr<Style> object(owned);
    // Read before the move below, which leaves object empty.
    bool element = object->is_element();
    // Only a live slot of this id takes the object: a slot erased since the id was
    // reserved holds no object to replace any more (the object is dropped).
    std::unique_ptr<Style>* slot = data.resources.find(id.slot_id);
    if (!slot) return nullptr;
    *slot = std::move(object);
    if (element) {
        Element* as_element = static_cast<Element*>(owned);
        as_element->set_id(element_id_for(as_element->get_type_name(), id));
        // Queued at once, so a new element gets its first update event from the next
        // process_updates.
        data.to_update.insert(id);
    }
    return owned;
}

Style* ContextId::create_style() {
    ResourceId id = reserve_resource(false);
    return add_resource(id, new Style(id));
}

Style* ContextId::get_resource(ResourceId id) {
    if (open_context.is_null()) context_error(kGetNone);
    // An id does not say which context it belongs to; it is looked up in the one the thread has
    // open. A slot that is reserved but not yet filled gives null, while an unknown slot is fatal.
    std::unique_ptr<Style>* slot = open_context_data->resources.find(id.slot_id);
    if (!slot) context_error(kGetInvalid);
    return slot->get();
}

void ContextId::destroy_resource(ResourceId id) {
    ContextData& data = require_open(*this, kDestroyResourceNone, kDestroyResourceOther);
    // Taking the object out empties the slot first, so the id no longer resolves while the
    // destructor runs. A slot that was reserved but not filled is simply freed.
    auto [object, found] = data.resources.take(id.slot_id);
    if (!found) context_error(kDestroyResourceMissing);
    // An element destroyed on its own leaves the loose list, so clearing the
    // context never reaches it again.
    if (object && object->is_element()) {
        auto& loose = data.loose_elements;
        loose.erase(std::remove(loose.begin(), loose.end(), static_cast<Element*>(object.get())), loose.end());
    }
    object.reset();
}

void ContextId::destroy_resource(Style* resource) { destroy_resource(resource->get_resource_id()); }

void ContextId::destroy_element(Element* element) {
    require_open(*this, kDestroyResourceNone, kDestroyResourceOther);
    // The root has to forget the element while the pointer is still valid, so this comes before
    // the destruction.
    get_root_element()->forget_element(element);
    destroy_resource(element->get_resource_id());
}

// Clears the root's children and the loose elements, but does not sweep up what else the slots
// hold, such as styles made by create_style. The root and the context stay in use.
void ContextId::clear_resources() {
    require_open(*this, kDestroyResourceNone, kDestroyResourceOther);
    destroy_all_resources(*this);
}

void ContextId::add_loose_element(Element* element) {
    ContextData& data = require_open(*this, kResourceNone, kResourceOther);
    // A plain pointer: the slot map owns the element, and destroy_resource takes the entry out
    // again.
    data.loose_elements.push_back(element);
}

void ContextId::queue_element_update(ResourceId id) {
    ContextData& data = require_open(*this, kUpdateNone, kUpdateOther);
    // The set keeps one entry per id, so queueing an element twice before a pass gives it one
    // update. An id not found here is reported as belonging to another context.
    if (data.resources.find(id.slot_id) || id == data.root_id) {
        data.to_update.insert(id);
        return;
    }
    context_error(kUpdateOther);
}

void ContextId::queue_set_text(Element* element, std::string text) {
    ContextData& data = require_open(*this, kTextNone, kTextOther);
    // Stored by id, not by pointer, so a text whose element is destroyed before the pass is
    // dropped. Two texts for one element are applied in order and the later one stays.
    data.queued_texts.push_back({std::move(text), element->get_resource_id()});
}

void ContextId::process_updates() {
    if (open_context.is_null() || open_context != *this) context_error(kInternal);
    ContextData& data = *open_context_data;
    // The set is moved out first, so updates that handlers queue during the loop wait for the next
    // call instead of changing the set being walked.
    std::set<ResourceId> updates = std::move(data.to_update);
    data.to_update.clear();
    for (ResourceId id : updates) {
        // The root's id was made without kElementBit, so it must be matched before the is_element
        // test, which would skip it.
        if (id == data.root_id) {
            data.root.handle_event(Event::update_event());
            continue;
        }
        if (!id.is_element()) continue;
        // Looked up for each id because an earlier handler may have destroyed this element.
        std::unique_ptr<Style>* slot = data.resources.find(id.slot_id);
        if (slot && *slot) static_cast<Element*>(slot->get())->handle_event(Event::update_event());
    }
    // Taken after the update events, so a text that an update handler queues is set in this same
    // pass.
    std::vector<QueuedText> texts = std::move(data.queued_texts);
    data.queued_texts.clear();
    for (const QueuedText& queued : texts) {
        std::unique_ptr<Style>* slot = data.resources.find(queued.element.slot_id);
        if (!slot || !*slot || !(*slot)->is_element()) continue;
        Element* element = static_cast<Element*>(slot->get());
        if (element->get_rml_element()) element->get_rml_element()->SetInnerRML(queued.text);
    }
}

Element* ContextId::get_focused_element() {
    ContextData& data = require_open(*this, kResourceNone, kResourceOther);
    docengine::ElementDocument* document = data.document;
    // No document, no engine context or nothing focused each lead to null, not to an error.
    docengine::Context* context = document ? document->GetContext() : nullptr;
    docengine::Element* focused = context ? context->GetFocusElement() : nullptr;
    if (!focused) return nullptr;
    Element* found = nullptr;
    data.resources.for_each([&](uint32_t key, std::unique_ptr<Style>& object) {
        (void)key;
        // for_each is not stopped early, so once a match is found the remaining slots are passed
        // over here.
        if (found || !object || !object->is_element()) return;
        Element* element = static_cast<Element*>(object.get());
        if (element->get_id() == focused->GetId()) found = element;
    });
    return found;
}

// --- ResourceId accessors ------------------------------------------------------------------------------

Style* ResourceId::operator->() { return ContextId::get_resource(*this); }
// These operators look the id up on each use, so they need the resource's own context open on this
// thread. The two that return references also need a filled slot, since a reserved one gives null.
const Style* ResourceId::operator->() const { return ContextId::get_resource(*this); }
Style& ResourceId::operator*() { return *ContextId::get_resource(*this); }
const Style& ResourceId::operator*() const { return *ContextId::get_resource(*this); }

}  // namespace vuderuui
