// Inner markup: a small subset of the document language for element contents.
#include <cstring>
#include <unordered_set>

#include "frontend/engine/element.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

// Lets known_tag accept further element names beyond its own fixed list.
bool IsRegisteredTag(const std::string& tag);

namespace {

// The comparison is exact and Parser::name keeps letter case, so "DIV" does not match the "div"
// entry and goes on to IsRegisteredTag.
bool known_tag(const std::string& tag) {
    static const std::unordered_set<std::string> tags = {
        "b", "strong", "i", "em", "span", "br", "div", "p", "h1", "h2", "h3", "label", "button",
        "img", "svg", "input", "select", "option", "textarea", "progress", "progressbar"};
    return tags.count(tag) != 0 || IsRegisteredTag(tag);
}

// Decodes in a single pass and never rescans its own output, so "&amp;lt;" becomes the text "&lt;"
// and not "<".
std::string decode_entities(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out.push_back(s[i]);
            continue;
        }
        size_t semi = s.find(';', i);
        // An '&' with no ';' within 8 characters is plain text, which keeps a stray ampersand from
        // swallowing a distant semicolon. The longest names handled here, as in "&nbsp;", have a
        // distance of 5.
        if (semi == std::string_view::npos || semi - i > 8) {
            out.push_back('&');
            continue;
        }
        std::string_view ent = s.substr(i + 1, semi - i - 1);
        if (ent == "lt") out += '<';
        else if (ent == "gt") out += '>';
        else if (ent == "amp") out += '&';
        else if (ent == "quot") out += '"';
        else if (ent == "apos") out += '\'';
        else if (ent == "nbsp") out += "\xC2\xA0";
        else {
            // Only the '&' is emitted and i stays put, so the loop copies the rest as ordinary
            // characters and "&foo;" comes out unchanged.
            out.push_back('&');
            continue;
        }
        // Lands on the ';', and the loop's own increment then steps past it.
        i = semi;
    }
    return out;
}

// The apostrophe needs no escape because write_rml puts attribute values in double quotes.
std::string encode_entities(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':';
}

// A cursor over text owned by the caller, which must outlive the parser. Nested content calls
// share i, so an outer call resumes right after the closing tag that the inner one consumed.
struct Parser {
    std::string_view s;
    size_t i = 0;

    void skip_ws() {
        while (i < s.size() && std::strchr(" \t\r\n", s[i])) ++i;
    }
    // Returns an empty string and leaves i alone when no name starts here; a caller in a loop must
    // then advance by itself.
    std::string name() {
        size_t b = i;
        while (i < s.size() && name_char(s[i])) ++i;
        return std::string(s.substr(b, i - b));
    }

    // Parses content into `parent` until the closing tag `until` (empty: end of text).
    void content(Element* parent, const std::string& until) {
        // Holds raw text, decoded as one run in flush. A comment in the middle does not split it:
        // "a<!--x-->b" gives the single text node "ab".
        std::string text;
        auto flush = [&] {
            if (!text.empty()) parent->AppendChild(CreateTextNode(decode_entities(text)));
            text.clear();
        };
        while (i < s.size()) {
            if (s[i] != '<') {
                text.push_back(s[i++]);
                continue;
            }
            // A comment that is never closed swallows the rest of the text.
            if (s.compare(i, 4, "<!--") == 0) {
                size_t e = s.find("-->", i);
                i = e == std::string_view::npos ? s.size() : e + 3;
                continue;
            }
            if (i + 1 < s.size() && s[i + 1] == '/') {
                size_t e = s.find('>', i);
                std::string closing(Trim(s.substr(i + 2, (e == std::string_view::npos ? s.size() : e) - i - 2)));
                i = e == std::string_view::npos ? s.size() : e + 1;
                // A closing tag with another name is logged and skipped, and the element stays
                // open: in "<b>x</i>y</b>" the b element receives "xy".
                if (closing == until) {
                    flush();
                    return;
                }
                Log(LogType::Warning, "markup: unexpected closing tag '</%s>' ignored", closing.c_str());
                continue;
            }
            if (i + 1 >= s.size() || !name_char(s[i + 1])) {
                text.push_back(s[i++]);  // a lone '<' is text
                continue;
            }
            // The text before the tag must become a node first, or it would end up after the new
            // element.
            flush();
            ++i;
            std::string tag = name();
            std::vector<std::pair<std::string, std::string>> attrs;
            bool self_closing = false;
            bool closed = false;
            while (i < s.size()) {
                skip_ws();
                if (i >= s.size()) break;
                if (s[i] == '>') { ++i; closed = true; break; }
                if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>') { i += 2; self_closing = closed = true; break; }
                std::string an = name();
                // Steps over a character that cannot start a name, such as a stray quote; without
                // this the loop would never end.
                if (an.empty()) { ++i; continue; }
                skip_ws();
                std::string av;
                // An attribute without '=' is kept with an empty value.
                if (i < s.size() && s[i] == '=') {
                    ++i;
                    skip_ws();
                    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                        char q = s[i++];
                        size_t e = s.find(q, i);
                        if (e == std::string_view::npos) e = s.size();
                        av = decode_entities(s.substr(i, e - i));
                        i = std::min(e + 1, s.size());
                    } else {
                        // An unquoted value may contain '/', since just "/>" ends it: src=a/b
                        // yields "a/b".
                        size_t b = i;
                        while (i < s.size() && !std::strchr(" \t\r\n>", s[i]) && s.compare(i, 2, "/>") != 0) ++i;
                        av = decode_entities(s.substr(b, i - b));
                    }
                }
                attrs.emplace_back(std::move(an), std::move(av));
            }
            // The element has not been created yet, so nothing of the broken tag reaches the tree.
            if (!closed) {
                Log(LogType::Warning, "markup: tag '<%s' not closed; rest ignored", tag.c_str());
                return;
            }
            // These take no content, so the text after "<br>" goes to the parent without waiting
            // for a closing tag.
            bool void_tag = tag == "br" || tag == "img" || tag == "input";
            if (!known_tag(tag)) {
                Log(LogType::Warning, "markup: unknown tag '<%s>' ignored (its content is kept)", tag.c_str());
                // Recurses with the same parent, so the children move up one level while the
                // matching closing tag is still consumed.
                if (!self_closing && !void_tag) content(parent, tag);
                continue;
            }
            ElementPtr el = CreateElement(tag);
            // The parent takes over the element, and the raw pointer is used from here on.
            // Attributes are set before the content is parsed.
            Element* raw = parent->AppendChild(std::move(el));
            std::vector<std::string> names;
            for (auto& [an, av] : attrs) {
                raw->SetAttribute(an, av);
            }
            if (!self_closing && !void_tag) content(raw, tag);
        }
        // At the end of the text, an element still open keeps what was read so far.
        flush();
        if (!until.empty()) Log(LogType::Warning, "markup: '<%s>' not closed at end of text", until.c_str());
    }
};

void write_rml(const Element& e, std::string& out) {
    if (e.IsTextNode()) {
        out += encode_entities(e.GetText());
        return;
    }
    out += '<';
    out += e.GetTagName();
    for (const auto& [k, v] : e.GetAttributes()) {
        out += ' ';
        out += k;
        out += "=\"";
        out += encode_entities(v);
        out += '"';
    }
    // The short form is for a childless br or img; other elements get a closing tag even when
    // empty.
    if (e.GetNumChildren() == 0 && (e.GetTagName() == "br" || e.GetTagName() == "img")) {
        out += "/>";
        return;
    }
    out += '>';
    for (int c = 0; c < e.GetNumChildren(); ++c) write_rml(*e.GetChild(c), out);
    out += "</";
    out += e.GetTagName();
    out += '>';
}

}  // namespace

// Replaces the present children. The empty closing name tells content to read to the end of the
// text.
void Element::SetInnerRML(const std::string& rml) {
    RemoveAllChildren();
    Parser p{rml};
    p.content(this, "");
}

// Writes the children without this element's own tag. The text is rebuilt from the tree, so
// comments and the original quoting do not come back.
std::string Element::GetInnerRML() const {
    std::string out;
    for (auto& c : children_) write_rml(*c, out);
    return out;
}

}  // namespace docengine
