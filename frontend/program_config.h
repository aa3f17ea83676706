#pragma once
// The program's name and id as the frontend shows and uses them. Set once by
// the port before the frontend reads them.
#include <string>

namespace vuderuui::programconfig {

void set_program_name(const std::string& name);
void set_program_id(const std::string& id);
// Both throw std::runtime_error when read before they were set.
std::string get_program_name();
std::string get_program_id();

}  // namespace vuderuui::programconfig
