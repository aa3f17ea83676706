/*
 * Creates, fills and closes documents in one process-wide document context, each of these steps
 * under one recursive lock. Loading creates the document first, then reads the file, gathers its
 * style blocks into one sheet and sets the markup last. A failed read is logged and still returns
 * the empty document.
 */
#include "frontend/ui_documents.h"

#include <memory>

#include "common/log.h"
#include "frontend/ui_startup.h"
#include "runtime/safe_file.h"
#include "common/printable.h"

namespace vuderuui {

std::recursive_mutex& ui_lock() {
    // Recursive, so a thread that already holds it can call the functions below, which lock it
    // again.
    static std::recursive_mutex lock;
    return lock;
}

// Takes no lock itself: the functions below hold ui_lock() while they use the returned context.
docengine::Context& ui_document_context() {
    // Kept for the whole process: its documents hold elements that UI contexts own.
    static docengine::Context* context = new docengine::Context("main", {1280, 720}, nullptr);
    return *context;
}

docengine::ElementDocument* create_empty_document() {
    std::lock_guard lock(ui_lock());
    return ui_document_context().CreateDocument("body");
}

namespace {

constexpr uint64_t kMaxDocumentSize = 16u << 20;

// The text between the first opening tag of `tag` and its closing tag.
std::string inner_of(const std::string& text, const std::string& tag, size_t& from) {
    size_t open = text.find("<" + tag, from);
    if (open == std::string::npos) return {};
    size_t start = text.find('>', open);
    if (start == std::string::npos) return {};
    size_t end = text.find("</" + tag + ">", start);
    // A tag that is never closed runs to the end of the text.
    if (end == std::string::npos) end = text.size();
    // Moves only on a match, so repeated calls walk from block to block and a miss leaves the
    // caller's position as it was.
    from = end;
    return text.substr(start + 1, end - start - 1);
}

}  // namespace

docengine::ElementDocument* load_document(const std::filesystem::path& path) {
    std::lock_guard lock(ui_lock());
    docengine::ElementDocument* document = ui_document_context().CreateDocument("body");
    document->SetSourceURL(path.string());
    vuderu::FileContents contents = vuderu::read_file_contents(path, kMaxDocumentSize);
    if (contents.status != vuderu::FileContents::Status::ok) {
        cvlog::log(cvlog::Frontend, "cannot load the document %s: %s", cvlog::printable(path.string()).c_str(),
                   contents.status == vuderu::FileContents::Status::missing ? "there is no such file"
                                                                            : contents.problem.c_str());
        return document;
    }
    const std::string& text = contents.bytes;
    // The document's own rules, then the shared base sheets (frontend/ui_startup.h)
    // after them, so every document carries the base rules without linking them.
    auto sheet = std::make_shared<docengine::StyleSheet>();
    size_t at = 0;
    bool own_rules = false;
    for (;;) {
        std::string rules = inner_of(text, "style", at);
        if (rules.empty()) break;
        sheet->Parse(rules, path.filename().string());
        own_rules = true;
    }
    if (own_rules) {
        if (std::shared_ptr<const docengine::StyleSheet> base = get_base_style_sheets()) sheet->Merge(*base);
        document->SetStyleSheet(sheet);
    }
    size_t body_at = 0;
    std::string body = inner_of(text, "body", body_at);
    // Position 0 means no body tag was found, so the whole text is the markup. "<body></body>"
    // gives position 6 and empty markup instead.
    document->SetInnerRML(body_at == 0 ? text : body);
    return document;
}

void close_document(docengine::ElementDocument* document) {
    std::lock_guard lock(ui_lock());
    ui_document_context().UnloadDocument(document);
}

}  // namespace vuderuui
