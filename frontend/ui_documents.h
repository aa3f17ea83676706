#pragma once
// The document context every UI context's document lives in ("main"), made on
// first use, and the lock that guards it. The UI loop drives and draws it; until
// then it runs headless at 1280x720 with no render interface.

#include <filesystem>
#include <mutex>

#include "frontend/engine/context.h"

namespace vuderuui {

// Taken before a UI context's lock or the context registry's lock.
std::recursive_mutex& ui_lock();
docengine::Context& ui_document_context();

// A new empty document with the tag "body".
docengine::ElementDocument* create_empty_document();
// A document read from an RML file: the rules of its <style> blocks and the
// markup inside its <body>; an empty document when the file cannot be read.
docengine::ElementDocument* load_document(const std::filesystem::path& path);
// Closes a document of the UI's context.
void close_document(docengine::ElementDocument* document);

}  // namespace vuderuui
