/*
 * Parses style sheet text into rules and finds those that apply to an element. Parse strips
 * comments, cuts the text into blocks and adds one rule per selector, each with a copy of the
 * block's declarations. Every added rule gets a running order number and goes into one lookup list
 * chosen by its rightmost compound. Match gathers candidates from the lists that fit the element,
 * tests each selector in full, and sorts the hits by specificity and then by order. Bad input is
 * logged and passed over, so the remaining rules are still used where the block structure allows
 * it.
 */
#include "frontend/engine/style_sheet.h"

#include <algorithm>
#include <cstdio>

#include "frontend/engine/element.h"
#include "frontend/engine/system_interface.h"

namespace docengine {

// Returns 0 for an unknown name, which parse_compound treats as an error, so the selector is
// rejected instead of matching too much.
uint32_t PseudoClassBit(std::string_view name) {
    if (name == "hover") return kPseudoHover;
    if (name == "active") return kPseudoActive;
    if (name == "focus") return kPseudoFocus;
    if (name == "checked") return kPseudoChecked;
    if (name == "disabled") return kPseudoDisabled;
    if (name == "focus-visible") return kPseudoFocusVisible;
    return 0;
}

namespace {

bool is_ident_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Parses a compound selector starting at s[i]; returns false when malformed.
bool parse_compound(std::string_view s, size_t& i, SimpleSelector& out, int& pseudo_element, int& weight) {
    size_t start = i;
    // Reads the longest run of identifier characters and reports whether there was one, so a bare
    // "." or "#" is malformed.
    auto ident = [&](std::string& dst) {
        size_t b = i;
        while (i < s.size() && is_ident_char(s[i])) ++i;
        dst.assign(s.substr(b, i - b));
        return !dst.empty();
    };
    if (i < s.size() && s[i] == '*') {
        ++i;
    } else if (i < s.size() && is_ident_char(s[i])) {
        ident(out.tag);
        weight += 1;
    }
    while (i < s.size()) {
        char c = s[i];
        if (c == '.') {
            ++i;
            std::string cls;
            if (!ident(cls)) return false;
            out.classes.push_back(std::move(cls));
            // Weights add up in one number: 1 for a tag, 100 for a class or pseudo-class, 10000
            // for an id. For example, div.a#b:hover weighs 1 + 100 + 10000 + 100 = 10201, while
            // "*" adds nothing.
            weight += 100;
        } else if (c == '#') {
            ++i;
            if (!ident(out.id)) return false;
            weight += 10000;
        } else if (c == ':') {
            ++i;
            // One or two colons are accepted alike, so :before and ::before mean the same.
            if (i < s.size() && s[i] == ':') ++i;
            std::string name;
            if (!ident(name)) return false;
            if (name == "before" || name == "after") {
                pseudo_element = name == "before" ? 1 : 2;
            } else if (name == "not") {
                if (i >= s.size() || s[i] != '(') return false;
                // Takes the first closing bracket, so a :not inside another :not is cut short and
                // rejected. The inner compound must fill the brackets apart from spaces, and may
                // not name a pseudo-element. Only its own weight counts: :not(.a) adds 100.
                size_t close = s.find(')', i);
                if (close == std::string_view::npos) return false;
                std::string_view inner = s.substr(i + 1, close - i - 1);
                size_t j = 0;
                SimpleSelector neg;
                int pe = 0, sp = 0;
                while (j < inner.size() && inner[j] == ' ') ++j;
                if (!parse_compound(inner, j, neg, pe, sp) || pe != 0) return false;
                while (j < inner.size() && inner[j] == ' ') ++j;
                if (j != inner.size()) return false;
                out.negations.push_back(std::move(neg));
                weight += sp;
                i = close + 1;
            } else {
                uint32_t bit = PseudoClassBit(name);
                if (bit == 0) return false;
                out.pseudo |= bit;
                weight += 100;
            }
        } else {
            break;
        }
    }
    // False if nothing was read, which also ensures that ParseSelector moves forward on each
    // successful call.
    return i > start;
}

// Empty parts of the selector ask for nothing, so a bare "*" matches any element. All listed
// classes and pseudo-class bits must be present, and a single matching negation is enough to fail.
bool compound_matches(const SimpleSelector& sel, const Element& e) {
    if (!sel.tag.empty() && sel.tag != e.GetTagName()) return false;
    if (!sel.id.empty() && sel.id != e.GetId()) return false;
    for (const auto& c : sel.classes)
        if (!e.IsClassSet(c)) return false;
    if ((e.GetPseudoClasses() & sel.pseudo) != sel.pseudo) return false;
    for (const auto& n : sel.negations)
        if (compound_matches(n, e)) return false;
    return true;
}

// Matches from the rightmost compound outwards. For a descendant combinator each ancestor is tried
// in turn, because the nearest fit may fail further up: in "div > p span", a p that isn't directly
// in a div is passed over for an outer p that is. For ">" only the parent is tried.
bool matches_from(const ComplexSelector& sel, int part, const Element* e) {
    if (!compound_matches(sel.parts[part], *e)) return false;
    if (part == 0) return true;
    char comb = sel.combinators[part - 1];
    for (const Element* p = e->GetParentNode(); p; p = p->GetParentNode()) {
        if (matches_from(sel, part - 1, p)) return true;
        if (comb == '>') return false;
    }
    return false;
}

}  // namespace

bool ParseSelector(std::string_view text, ComplexSelector& out) {
    out = ComplexSelector{};
    text = Trim(text);
    size_t i = 0;
    char pending = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r') {
            // Whitespace is only a combinator until something stronger is seen: in "a > b" the ">"
            // replaces the pending space, and the space after it changes nothing.
            if (!out.parts.empty() && pending == 0) pending = ' ';
            ++i;
            continue;
        }
        if (text[i] == '>') {
            if (out.parts.empty()) return false;
            pending = '>';
            ++i;
            continue;
        }
        if (out.pseudo_element != 0) return false;  // nothing may follow :before / :after
        if (!out.parts.empty()) {
            // Two compounds with nothing between them, as in "a*", are malformed. A combinator is
            // stored only when its right-hand compound begins, so there is one fewer of them than
            // of parts: "ul > li a" gives three parts and the combinators '>' and ' '.
            if (pending == 0) return false;
            out.combinators.push_back(pending);
        }
        pending = 0;
        SimpleSelector simple;
        if (!parse_compound(text, i, simple, out.pseudo_element, out.specificity)) return false;
        out.parts.push_back(std::move(simple));
    }
    // Rejects empty text and a selector that ends in ">".
    return !out.parts.empty() && (pending == 0 || pending == ' ');
}

bool SelectorMatches(const ComplexSelector& selector, const Element& element) {
    // Selectors for :before and :after don't describe the element itself, so they are refused here
    // and Match leaves them out. The call below needs at least one part, which a successful
    // ParseSelector guarantees.
    if (selector.pseudo_element != 0) return false;
    return matches_from(selector, static_cast<int>(selector.parts.size()) - 1, &element);
}

void StyleSheet::index(size_t i) {
    // An element must fit the rightmost compound to match at all, so one list per rule is enough.
    // The id is preferred, then the first class, then the tag: "ul li.item.big" is filed under
    // "item" only.
    const SimpleSelector& last = rules_[i].selector.parts.back();
    if (!last.id.empty()) by_id_[last.id].push_back(i);
    else if (!last.classes.empty()) by_class_[last.classes.front()].push_back(i);
    else if (!last.tag.empty()) by_tag_[last.tag].push_back(i);
    else universal_.push_back(i);
}

void StyleSheet::add(StyleRule rule) {
    // The order is the rule's index, read before it is stored, so later rules have higher numbers
    // and win ties in Match.
    rule.order = static_cast<int>(rules_.size());
    rules_.push_back(std::move(rule));
    index(rules_.size() - 1);
}

bool StyleSheet::LoadFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Log(LogType::Error, "style sheet '%s' could not be read", path.c_str());
        return false;
    }
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    size_t slash = path.find_last_of("/\\");
    // Only the file name without its folders goes into the log messages. True means the file was
    // opened and its text parsed, even if parts of it were rejected with warnings.
    Parse(text, slash == std::string::npos ? path : path.substr(slash + 1));
    return true;
}

void StyleSheet::Merge(const StyleSheet& other) {
    // Goes through add so that the copies get new order numbers and lookup entries here. At equal
    // specificity the merged rules therefore come after the ones already present.
    for (const auto& r : other.rules_) add(r);
}

// Returns the number of rules added, counted per selector: "h1, h2 { ... }" counts as 2.
int StyleSheet::Parse(std::string_view text, std::string_view source_name) {
    // Drop comments first.
    std::string clean;
    clean.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "/*") == 0) {
            size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos) {
                Log(LogType::Warning, "%.*s: unterminated comment", static_cast<int>(source_name.size()),
                    source_name.data());
                break;
            }
            i = end + 2;
        } else {
            clean.push_back(text[i++]);
        }
    }
    std::string_view s = clean;
    auto line_of = [&](size_t pos) { return 1 + std::count(s.begin(), s.begin() + static_cast<long>(pos), '\n'); };
    auto src = [&] { return std::string(source_name); };
    int added = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t open = s.find('{', i);
        size_t stray_close = s.find('}', i);
        if (open == std::string_view::npos) {
            if (!Trim(s.substr(i)).empty())
                Log(LogType::Warning, "%s:%ld: text without a rule block ignored", src().c_str(), line_of(i));
            break;
        }
        if (stray_close < open) {
            Log(LogType::Warning, "%s:%ld: stray '}' ignored", src().c_str(), line_of(stray_close));
            i = stray_close + 1;
            continue;
        }
        std::string_view prelude = Trim(s.substr(i, open - i));
        // Find the matching close brace (nested blocks only occur in at-rules).
        int depth = 1;
        size_t j = open + 1;
        for (; j < s.size() && depth > 0; ++j) {
            if (s[j] == '{') ++depth;
            if (s[j] == '}') --depth;
        }
        if (depth > 0) {
            Log(LogType::Warning, "%s:%ld: rule block not closed; rest of the sheet ignored", src().c_str(),
                line_of(open));
            break;
        }
        // After the loop j lies one past the closing brace, hence the 2: in "p{a:b}" open is 1 and
        // j is 6, so the body has 3 characters, "a:b".
        std::string_view body = s.substr(open + 1, j - open - 2);
        i = j;
        if (!prelude.empty() && prelude[0] == '@') {
            Log(LogType::Warning, "%s:%ld: at-rule '%.*s' not supported; ignored", src().c_str(), line_of(open),
                static_cast<int>(std::min<size_t>(prelude.size(), 40)), prelude.data());
            continue;
        }
        // The brace matching has already moved past the whole block, so dropping it doesn't
        // disturb the rules that follow.
        if (body.find('{') != std::string_view::npos) {
            Log(LogType::Warning, "%s:%ld: nested block ignored", src().c_str(), line_of(open));
            continue;
        }
        // Declarations.
        std::vector<std::pair<PropertyId, Property>> decls;
        size_t k = 0;
        while (k < body.size()) {
            size_t semi = body.find(';', k);
            if (semi == std::string_view::npos) semi = body.size();
            std::string_view decl = Trim(body.substr(k, semi - k));
            k = semi + 1;
            if (decl.empty()) continue;
            // Splits at the first colon only, so a value may contain colons itself.
            size_t colon = decl.find(':');
            if (colon == std::string_view::npos) {
                Log(LogType::Warning, "%s:%ld: declaration '%.*s' has no value; ignored", src().c_str(),
                    line_of(open), static_cast<int>(decl.size()), decl.data());
                continue;
            }
            std::string_view name = Trim(decl.substr(0, colon));
            std::string_view value = Trim(decl.substr(colon + 1));
            // The mark is cut off before parsing, so "red !important" reaches ParseDeclaration as
            // "red".
            if (value.size() > 10 && value.substr(value.size() - 10) == "!important") value = Trim(value.substr(0, value.size() - 10));
            bool unknown = false;
            // A declaration that fails is logged and the loop goes on, so the others in the block
            // still take effect.
            if (!ParseDeclaration(name, value, decls, &unknown)) {
                if (unknown)
                    Log(LogType::Warning, "%s:%ld: unknown property '%.*s' ignored", src().c_str(), line_of(open),
                        static_cast<int>(name.size()), name.data());
                else
                    Log(LogType::Warning, "%s:%ld: invalid value '%.*s' for '%.*s' ignored", src().c_str(),
                        line_of(open), static_cast<int>(value.size()), value.data(), static_cast<int>(name.size()),
                        name.data());
            }
        }
        // Selector list.
        size_t a = 0;
        // The "<=" lets the piece after a last comma be seen: "h1," gives "h1" and an empty
        // selector, which is logged. An empty prelude likewise gives one warning and no rule.
        // After the final piece a is past the end and the loop stops.
        while (a <= prelude.size()) {
            size_t comma = prelude.find(',', a);
            if (comma == std::string_view::npos) comma = prelude.size();
            std::string_view one = Trim(prelude.substr(a, comma - a));
            a = comma + 1;
            StyleRule rule;
            if (!ParseSelector(one, rule.selector)) {
                Log(LogType::Warning, "%s:%ld: selector '%.*s' not understood; ignored", src().c_str(),
                    line_of(open), static_cast<int>(one.size()), one.data());
                continue;
            }
            // Copied, not moved, since the next selector in the list needs the same declarations.
            rule.declarations = decls;
            add(std::move(rule));
            ++added;
        }
    }
    return added;
}

// Fills `out`, after clearing it, with pointers into rules_. Adding rules can move that storage,
// so the result must not be kept across add, Parse or Merge.
void StyleSheet::Match(const Element& element, std::vector<const StyleRule*>& out) const {
    out.clear();
    auto consider = [&](const std::vector<size_t>& list) {
        for (size_t i : list)
            if (SelectorMatches(rules_[i].selector, element)) out.push_back(&rules_[i]);
    };
    if (auto it = by_tag_.find(element.GetTagName()); it != by_tag_.end()) consider(it->second);
    if (!element.GetId().empty())
        if (auto it = by_id_.find(element.GetId()); it != by_id_.end()) consider(it->second);
    for (const auto& c : element.GetClassNames())
        if (auto it = by_class_.find(c); it != by_class_.end()) consider(it->second);
    consider(universal_);
    // Weakest first, so a caller that applies the rules in sequence lets the stronger ones
    // overwrite the weaker.
    std::sort(out.begin(), out.end(), [](const StyleRule* a, const StyleRule* b) {
        if (a->selector.specificity != b->selector.specificity)
            return a->selector.specificity < b->selector.specificity;
        return a->order < b->order;
    });
    // A class name listed twice would bring in the same rules twice. Order numbers are unique, so
    // such duplicates end up side by side after sorting, as std::unique needs.
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace docengine
