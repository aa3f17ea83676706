#pragma once
// Where this process's standard error goes now: the place the sentences that
// send a player to what it holds (a crash report, a box's whole text) name.

#include <string>

namespace cvlog {

struct StandardErrorPlace {
    enum Kind { Terminal, File, Device, Pipe, Other, Closed };
    Kind kind = Closed;
    std::string file;  // a File's path; empty when it could not be read
};

StandardErrorPlace standard_error_place();

}  // namespace cvlog
