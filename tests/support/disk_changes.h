#pragma once
// The ways a file changes on disk while a program has it listed: emptied in
// place (`truncate -s 0`, or a download manager or `cp` starting to write),
// shortened in place, a shorter copy written over it, another file renamed
// over it (a download finished beside it), removed. Each row makes its change
// to the file at `path`, whose bytes were `bytes`.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace cvtest {

struct DiskChange {
    const char* what;
    void (*make)(const std::filesystem::path& path, const std::string& bytes);
};

inline const DiskChange kDiskChanges[] = {
    {"emptied in place", [](const std::filesystem::path& p, const std::string&) { (void)::truncate(p.c_str(), 0); }},
    {"shortened in place",
     [](const std::filesystem::path& p, const std::string& b) {
         (void)::truncate(p.c_str(), static_cast<off_t>(b.size() / 2));
     }},
    {"a shorter copy written over it",
     [](const std::filesystem::path& p, const std::string& b) { write_file(p, b.substr(b.size() / 3)); }},
    {"another file renamed over it",
     [](const std::filesystem::path& p, const std::string& b) {
         const std::filesystem::path part = p.string() + ".part";
         write_file(part, b.substr(0, b.size() / 4));
         std::filesystem::rename(part, p);
     }},
    {"removed", [](const std::filesystem::path& p, const std::string&) { std::filesystem::remove(p); }},
};

}  // namespace cvtest
