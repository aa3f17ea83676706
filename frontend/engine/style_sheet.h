// Style sheets: rules of selectors and declarations, parsed from text, merged in order.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/engine/property.h"

namespace docengine {

class Element;

// Pseudo-classes the engine keeps on elements, as bits.
enum PseudoClass : uint32_t {
    kPseudoHover = 1u << 0,
    kPseudoActive = 1u << 1,
    kPseudoFocus = 1u << 2,
    kPseudoChecked = 1u << 3,
    kPseudoDisabled = 1u << 4,
    kPseudoFocusVisible = 1u << 5,
};
// The bit of a pseudo-class name, 0 for names the engine does not know.
uint32_t PseudoClassBit(std::string_view name);

struct SimpleSelector {
    std::string tag;  // empty: any
    std::string id;
    std::vector<std::string> classes;
    uint32_t pseudo = 0;
    std::vector<SimpleSelector> negations;  // :not(...)
};

struct ComplexSelector {
    std::vector<SimpleSelector> parts;  // left to right
    std::vector<char> combinators;      // between parts: ' ' descendant or '>' child
    int pseudo_element = 0;             // 0 none, 1 :before, 2 :after
    int specificity = 0;
};

struct StyleRule {
    ComplexSelector selector;
    std::vector<std::pair<PropertyId, Property>> declarations;
    int order = 0;
};

class StyleSheet {
public:
    // Parses style sheet text and appends its rules after those already held. Malformed parts
    // are skipped with one log line each. Returns the number of rules added.
    int Parse(std::string_view text, std::string_view source_name);
    // Reads a style sheet file and parses it (source name: the file's name). False, with one
    // log line, when the file cannot be read.
    bool LoadFile(const std::string& path);
    // Appends the rules of another sheet after this one's, so they win ties.
    void Merge(const StyleSheet& other);
    // The rules that apply to an element (not to its :before/:after), in cascade order
    // (lowest specificity first, then source order).
    void Match(const Element& element, std::vector<const StyleRule*>& out) const;
    const std::vector<StyleRule>& rules() const { return rules_; }
    bool empty() const { return rules_.empty(); }

private:
    void add(StyleRule rule);
    void index(size_t i);

    std::vector<StyleRule> rules_;
    std::unordered_map<std::string, std::vector<size_t>> by_tag_;
    std::unordered_map<std::string, std::vector<size_t>> by_class_;
    std::unordered_map<std::string, std::vector<size_t>> by_id_;
    std::vector<size_t> universal_;
};

// Parses one selector list entry; false when it is malformed.
bool ParseSelector(std::string_view text, ComplexSelector& out);
bool SelectorMatches(const ComplexSelector& selector, const Element& element);

}  // namespace docengine
