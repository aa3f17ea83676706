/*
 * Runs the drop-down select and the text input through default actions on events, keeping what
 * each one shows in step with its "value" attribute. In a select, clicks, keys, attribute changes
 * and newly added options all pick an option through choose(), which marks it, copies its content
 * into the shown value and may send "change". The text input edits UTF-8 bytes in value_ at a byte
 * cursor; user edits end in edited(), while values set from outside arrive through
 * OnAttributeChange. Its geometry is built from that text, the cursor and a scroll offset kept
 * between calls.
 */
#include "frontend/engine/controls.h"

#include <algorithm>

#include "frontend/engine/context.h"
#include "frontend/engine/document.h"
#include "frontend/engine/font.h"
#include "frontend/engine/geometry.h"
#include "frontend/engine/image_elements.h"
#include "frontend/engine/input.h"
#include "frontend/engine/scrollbar.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

bool IsRegisteredTag(const std::string& tag);

// The flag is set before the registrations run, so a repeated or nested call returns at once.
void RegisterBuiltinElements() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterElementInstancer("select", [](const std::string& t) { return ElementPtr(new ElementSelect(t)); });
    RegisterElementInstancer("input", [](const std::string& t) { return ElementPtr(new ElementTextInput(t)); });
    RegisterElementInstancer("img", [](const std::string& t) { return ElementPtr(new ElementImage(t)); });
    RegisterElementInstancer("svg", [](const std::string& t) { return ElementPtr(new ElementSvg(t)); });
}

namespace {
// Looks the face up from the computed style on each call, so a changed family, size, weight or
// style needs no cache reset here. The result may be null; both callers test for it.
FontFaceHandle* font_for(const Element& e) {
    const LayoutStyle& L = e.computed().layout;
    return GetFontFaceHandle(L.font_family, L.font_style == kw::FontItalic, L.font_weight, L.font_size);
}
}  // namespace

// --- Select -------------------------------------------------------------------------------------

ElementSelect::ElementSelect(const std::string& tag) : Element(tag) {
    // The parts are appended through Element::AppendChild, past the override below that reroutes
    // options. The tree owns them; value_, arrow_ and box_ are plain pointers, good only while the
    // parts stay children of the select.
    value_ = Element::AppendChild(std::make_unique<Element>("selectvalue"));
    arrow_ = Element::AppendChild(std::make_unique<Element>("selectarrow"));
    box_ = Element::AppendChild(std::make_unique<Element>("selectbox"));
    // With pointer events off the shown value is not hit itself, so a click on it reaches the
    // select.
    value_->SetProperty(PropertyId::PointerEvents, Property::Keyword(kw::None));
    box_->SetProperty(PropertyId::Display, Property::Keyword(kw::DisplayNone));
    box_->on_top = true;  // the open list covers what follows the select
}

// Moves an option into the list, so its parent is box_ and not the select; other children are
// appended to the select itself.
Element* ElementSelect::AppendChild(ElementPtr child) {
    if (child && child->GetTagName() == "option") {
        Element* opt = box_->AppendChild(std::move(child));
        // The new option is the last one, hence GetNumOptions() - 1. "selected" counts only while
        // nothing is chosen; otherwise the option is matched against the select's own value. With
        // value="b" set before options a and b are added, b is chosen as index 1 when it arrives.
        // Neither case sends "change".
        if (selection_ < 0 && opt->HasAttribute("selected")) choose(GetNumOptions() - 1, false);
        else if (HasAttribute("value") && opt->GetAttribute("value", "") == GetValue()) choose(GetNumOptions() - 1, false);
        return opt;
    }
    return Element::AppendChild(std::move(child));
}

// Counts every child of box_, so option indices are child positions in the list, the same numbers
// GetChildIndex gives for a clicked option.
int ElementSelect::GetNumOptions() const { return box_->GetNumChildren(); }
Element* ElementSelect::GetOption(int index) const { return box_->GetChild(index); }

// The one place that sets selection_. An index out of range is ignored and leaves the old choice
// standing; notify is true for choices the user makes and false for those made by code.
void ElementSelect::choose(int index, bool notify) {
    if (index < 0 || index >= GetNumOptions()) return;
    // Rewriting the mark on every option clears the old one without having to know which it was.
    for (int i = 0; i < GetNumOptions(); ++i) GetOption(i)->SetPseudoClassBits(kPseudoChecked, i == index);
    selection_ = index;
    Element* opt = GetOption(index);
    value_->SetInnerRML(opt->GetInnerRML());
    std::string v = opt->GetAttribute("value", "");
    // OnAttributeChange leads back here through SetValue, so the attribute is written with the
    // quiet setter.
    SetAttributeQuiet("value", v);
    DirtyLayout();
    // Sent last, so a listener already finds the new selection, shown content and attribute in
    // place.
    if (notify) DispatchEvent(EventId::Change, {{"value", v}});
}

void ElementSelect::SetSelection(int index) { choose(index, false); }

// The first option with this value wins. Without a match the selection and the shown content stay
// as they are and only the attribute is stored, which lets AppendChild choose a matching option
// added later.
void ElementSelect::SetValue(const std::string& value) {
    for (int i = 0; i < GetNumOptions(); ++i)
        if (GetOption(i)->GetAttribute("value", "") == value) {
            choose(i, false);
            return;
        }
    SetAttributeQuiet("value", value);
}

// The attribute already holds the new value here; SetValue is called to bring the selection into
// line with it.
void ElementSelect::OnAttributeChange(const std::vector<std::string>& changed) {
    Element::OnAttributeChange(changed);
    for (const auto& n : changed)
        if (n == "value") SetValue(GetValue());
}

namespace {
int open_selects = 0;  // the UI runs on one thread
}  // namespace

// A select destroyed with its list open must give back its count, or AnyOpen would stay true from
// then on.
ElementSelect::~ElementSelect() {
    if (open_) --open_selects;
}

bool ElementSelect::AnyOpen() { return open_selects > 0; }

// Returning early when nothing changes keeps open_selects exact: each select adds one on opening
// and takes one off on closing. The :checked bit is set on both the shown value and the select.
void ElementSelect::SetOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    open_selects += open ? 1 : -1;
    box_->SetProperty(PropertyId::Display, Property::Keyword(open ? kw::DisplayBlock : kw::DisplayNone));
    value_->SetPseudoClassBits(kPseudoChecked, open);
    SetPseudoClassBits(kPseudoChecked, open);
    DirtyLayout();
}

void ElementSelect::ProcessDefaultAction(Event& event) {
    Element* target = event.GetTargetElement();
    switch (event.GetId()) {
        case EventId::Click: {
            if (HasAttribute("disabled")) return;
            Element* opt = nullptr;
            // The target may be an element nested inside an option, so the walk climbs to the
            // option that is a direct child of the list.
            for (Element* e = target; e && e != this; e = e->GetParentNode())
                if (e->GetTagName() == "option" && e->GetParentNode() == box_) opt = e;
            if (opt) {
                // A disabled option takes the click without being chosen, and the list stays open.
                if (!opt->HasAttribute("disabled")) {
                    choose(box_->GetChildIndex(opt), true);
                    SetOpen(false);
                }
            } else if (!box_->IsAncestorOf(target)) {
                SetOpen(!open_);
            }
            break;
        }
        case EventId::Blur:
            // Only a blur of the select itself closes the list, not one that comes from an element
            // inside it.
            if (target == this) SetOpen(false);
            break;
        case EventId::Keydown: {
            int key = event.GetParameter("key_identifier", 0);
            if (key == input::KI_RETURN || key == input::KI_NUMPADENTER || key == input::KI_SPACE) {
                SetOpen(!open_);
            } else if (open_ && (key == input::KI_UP || key == input::KI_DOWN)) {
                // With nothing chosen selection_ is -1, so Down gives 0 and picks the first
                // option, while Up gives -2 and is rejected. The choice does not wrap at either
                // end, but the key is still consumed there.
                int next = selection_ + (key == input::KI_UP ? -1 : 1);
                if (next >= 0 && next < GetNumOptions()) choose(next, true);
                event.StopPropagation();
            } else if (open_ && GetNumOptions() > 0 &&
                       (key == input::KI_PRIOR || key == input::KI_NEXT || key == input::KI_HOME || key == input::KI_END)) {
                // A page of the open list's entries, or its first or last one.
                int last = GetNumOptions() - 1;
                // The clamp supplies a row to measure even when nothing is chosen yet; the branch
                // condition guarantees at least one option.
                float row = GetOption(std::clamp(selection_, 0, last))->GetOffsetHeight();
                // Whole rows per page, at least one: a scroll page of 100 over rows 24 high gives
                // 4. A row without height, as before a layout, also counts as a page of one and
                // avoids dividing by zero.
                int page = row > 0 ? std::max(1, static_cast<int>(ScrollPage(*box_, true) / row)) : 1;
                int next = key == input::KI_HOME ? 0 : key == input::KI_END ? last
                                                                            : selection_ + (key == input::KI_NEXT ? page : -page);
                // A page that overshoots lands on the first or last entry: with 6 options,
                // selection 3 and a page of 4, Page Down gives 7 and is cut to 5.
                next = std::clamp(next, 0, last);
                if (next != selection_) choose(next, true);
                event.StopPropagation();
            } else if (open_ && key == input::KI_ESCAPE) {
                SetOpen(false);
            }
            break;
        }
        default: break;
    }
}

// Sized for the widest option rather than the chosen one, so the width holds still when the
// selection changes. Two font sizes are added: a widest text of 80 at font size 16 gives 112.
// Without a font the text counts as 0.
bool ElementSelect::GetIntrinsicDimensions(Vector2f& d) {
    FontFaceHandle* f = font_for(*this);
    const LayoutStyle& L = computed().layout;
    float w = 0;
    for (int i = 0; i < GetNumOptions(); ++i)
        if (f) w = std::max(w, f->GetStringWidth(GetOption(i)->GetInnerText(), L.letter_spacing));
    d = {w + L.font_size * 2, L.line_height};
    return true;
}

// --- Text input -------------------------------------------------------------------------------

ElementTextInput::ElementTextInput(const std::string& tag) : Element(tag) { SetClass("text", true); }

// value_ is not touched here; OnAttributeChange copies it from the attribute and corrects the
// cursor.
void ElementTextInput::SetValue(const std::string& value) {
    SetAttribute("value", value);
}

void ElementTextInput::OnAttributeChange(const std::vector<std::string>& changed) {
    Element::OnAttributeChange(changed);
    for (const auto& n : changed) {
        if (n == "value") {
            value_ = GetAttribute("value", "");
            // A shorter value pulls the cursor back to its end. Inside the text it may now fall
            // within a multi-byte character, so it steps back over continuation bytes (10xxxxxx):
            // in a two-byte character, cursor 1 becomes 0.
            cursor_ = std::min(cursor_, value_.size());
            if (cursor_ > 0 && cursor_ < value_.size())
                while (cursor_ > 0 && (static_cast<unsigned char>(value_[cursor_]) & 0xC0) == 0x80) --cursor_;
            DirtyPaint();
        } else if (n == "type") {
            // The type doubles as a class, so sheets can address "input.text" and "input.password".
            SetClass("text", !IsPassword());
            SetClass("password", IsPassword());
            DirtyPaint();
        }
    }
}

// A password shows one star per character, not per byte, so byte offsets in value_ do not fit this
// string.
std::string ElementTextInput::shown_text() const {
    if (!IsPassword()) return value_;
    std::string s;
    size_t i = 0;
    while (i < value_.size()) {
        DecodeUtf8(value_, i);
        s += '*';
    }
    return s;
}

// Callers must have updated value_ and cursor_ first, since listeners of "change" run from here.
void ElementTextInput::edited() {
    SetAttributeQuiet("value", value_);
    DirtyPaint();
    DispatchEvent(EventId::Change, {{"value", value_}});
}

void ElementTextInput::ProcessDefaultAction(Event& event) {
    if (HasAttribute("disabled") || HasAttribute("readonly")) return;
    // Steps to the start of the character before c by passing over continuation bytes; 0 stays 0.
    auto prev = [&](size_t c) {
        if (c == 0) return c;
        --c;
        while (c > 0 && (static_cast<unsigned char>(value_[c]) & 0xC0) == 0x80) --c;
        return c;
    };
    // Relies on DecodeUtf8 moving c past one character; the end of the text stays the end.
    auto next = [&](size_t c) {
        if (c >= value_.size()) return value_.size();
        DecodeUtf8(value_, c);
        return c;
    };
    if (event.GetId() == EventId::Textinput) {
        std::string text = event.GetParameter("text", std::string());
        std::string clean;
        // Control characters, line breaks included, are dropped, which keeps the value on a single
        // line. The unsigned cast matters: bytes of multi-byte characters are 0x80 and up, and as
        // signed chars they would fail the comparison.
        for (char ch : text)
            if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) clean.push_back(ch);
        if (clean.empty()) return;
        value_.insert(cursor_, clean);
        cursor_ += clean.size();
        edited();
    } else if (event.GetId() == EventId::Keydown) {
        int key = event.GetParameter("key_identifier", 0);
        bool ctrl = event.GetParameter("ctrl_key", 0) != 0;
        switch (key) {
            case input::KI_BACK:
                if (cursor_ > 0) {
                    size_t p = prev(cursor_);
                    value_.erase(p, cursor_ - p);
                    cursor_ = p;
                    edited();
                }
                break;
            case input::KI_DELETE:
                if (cursor_ < value_.size()) {
                    value_.erase(cursor_, next(cursor_) - cursor_);
                    edited();
                }
                break;
            // Stopping the event keeps elements further up from acting on the same key press.
            case input::KI_LEFT: cursor_ = prev(cursor_); DirtyPaint(); event.StopPropagation(); break;
            case input::KI_RIGHT: cursor_ = next(cursor_); DirtyPaint(); event.StopPropagation(); break;
            case input::KI_HOME: cursor_ = 0; DirtyPaint(); break;
            case input::KI_END: cursor_ = value_.size(); DirtyPaint(); break;
            case input::KI_C:
                if (ctrl && !IsPassword()) GetSystemInterface().SetClipboardText(value_);
                break;
            case input::KI_X:
                // There is no partial selection, so cut takes the whole value, as copy does. A
                // password is neither copied nor cleared.
                if (ctrl && !IsPassword()) {
                    GetSystemInterface().SetClipboardText(value_);
                    value_.clear();
                    cursor_ = 0;
                    edited();
                }
                break;
            case input::KI_V:
                if (ctrl) {
                    std::string clip;
                    GetSystemInterface().GetClipboardText(clip);
                    std::string clean;
                    for (char ch : clip)
                        if (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F) clean.push_back(ch);
                    if (!clean.empty()) {
                        value_.insert(cursor_, clean);
                        cursor_ += clean.size();
                        edited();
                    }
                }
                break;
            default: break;
        }
    }
}

// The natural width depends on the font size alone, so typing never resizes the field.
bool ElementTextInput::GetIntrinsicDimensions(Vector2f& d) {
    const LayoutStyle& L = computed().layout;
    d = {L.font_size * 10, L.line_height};
    return true;
}

void ElementTextInput::GenerateContentGeometry(std::vector<GeometryBatch>& out, RenderInterface&) {
    FontFaceHandle* f = font_for(*this);
    if (!f) return;
    const LayoutBox& b = GetBox();
    const LayoutStyle& L = computed().layout;
    float opacity = cumulative_opacity();
    Colourb colour = ApplyOpacity(computed().paint.color, opacity);
    std::string text = shown_text();
    // The cursor is a byte offset, but the stars are one byte per character, so the characters
    // before it are counted: after one two-byte character, cursor 2 becomes 1.
    size_t shown_cursor = IsPassword() ? [&] {
        size_t n = 0, i = 0;
        while (i < cursor_) { DecodeUtf8(value_, i); ++n; }
        return n;
    }() : cursor_;
    float cx = f->GetStringWidth(std::string_view(text).substr(0, shown_cursor), L.letter_spacing);
    float content_w = std::max(0.0f, b.width - b.border[kLeft] - b.border[kRight] - b.padding[kLeft] - b.padding[kRight]);
    // The line scrolls within the box as a text field's does: the caret stays in
    // view (the whole of it, at the end too), and no more of the line's end is
    // scrolled away than keeps the caret there.
    const float caret_w = std::max(1.0f, GetDpRatio());
    const float line_w = f->GetStringWidth(text, L.letter_spacing);
    // Take a content width of 100, a caret of 1 and a line of 150 with the cursor at its end: the
    // offset becomes 51. Moving the caret to 20 lowers it to 20, and cutting the line to 60 brings
    // it back to 0. The left-hand test comes last, so in a box narrower than the caret its start
    // wins.
    text_offset_ = std::min(text_offset_, std::max(0.0f, line_w + caret_w - content_w));
    if (cx + caret_w - text_offset_ > content_w) text_offset_ = cx + caret_w - content_w;
    if (cx < text_offset_) text_offset_ = cx;
    float x0 = b.border[kLeft] + b.padding[kLeft] - text_offset_;
    // Centres the font's height in the line to find the baseline: line height 20, ascent 12 and
    // descent 4 give 12 + 2 = 14.
    float above = f->GetAscent() + (L.line_height - f->GetAscent() - f->GetDescent()) / 2;
    float y0 = b.border[kTop] + b.padding[kTop];
    GeometryBatch text_batch;
    f->GenerateString(text_batch, text, {x0, y0 + above}, colour, L.letter_spacing);
    text_batch.clip_to_content = true;
    if (!text_batch.indices.empty()) out.push_back(std::move(text_batch));
    // Pushed after the text so that it is drawn over it, and also when the field is empty and has
    // no text batch.
    if (IsPseudoClassSet("focus")) {
        GeometryBatch caret;
        AppendQuad(caret, {x0 + cx, y0}, {caret_w, L.line_height}, colour);
        caret.clip_to_content = true;
        out.push_back(std::move(caret));
    }
}

}  // namespace docengine
