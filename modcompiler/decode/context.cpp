#include "modcompiler/decode/context.h"

namespace N64Vuderu {

Context::Context() {
    reference_symbols_by_name.max_load_factor(1.0f);
    functions_by_vram.max_load_factor(1.0f);
    target_section_remap.max_load_factor(1.0f);
    dependencies_by_name.max_load_factor(1.0f);
}

void Context::add_import_symbol(const std::string& name, size_t dependency_index) {
    if (dependency_imports_by_name.size() <= dependency_index) dependency_imports_by_name.resize(dependency_index + 1);
    dependency_imports_by_name[dependency_index][name] = import_symbols.size();
    import_symbols.push_back(ImportSymbol{ReferenceSymbol{name, SectionImport, 0, true}, dependency_index});
}

bool Context::add_dependency_event(const std::string& name, size_t dependency_index, size_t& out_index) {
    if (dependency_index >= dependencies.size()) return false;
    if (dependency_events_by_name.size() <= dependency_index) dependency_events_by_name.resize(dependency_index + 1);
    auto& by_name = dependency_events_by_name[dependency_index];
    if (auto found = by_name.find(name); found != by_name.end()) {
        out_index = found->second;
        return true;
    }
    out_index = dependency_events.size();
    dependency_events.push_back(DependencyEvent{dependency_index, name});
    by_name.emplace(name, out_index);
    return true;
}

bool Context::add_callback(size_t dependency_event_index, size_t function_index) {
    callbacks.push_back(Callback{function_index, dependency_event_index});
    return true;
}

void Context::add_event_symbol(const std::string& name) {
    reference_symbols_by_name[name] = SymbolReference{SectionEvent, event_symbols.size()};
    event_symbols.push_back(ReferenceSymbol{name, SectionEvent, 0, true});
}

}  // namespace N64Vuderu
