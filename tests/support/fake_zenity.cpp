/*
 * Writes a shell script as `zenity` into a temporary folder and steers it through small files
 * beside it. The test rewrites those files between runs; each run reads them afresh and leaves its
 * arguments in `args`. Since PATH then names that folder alone, the script calls its tools by
 * absolute path.
 */
#include "tests/support/fake_zenity.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cvtest {

FakeZenity::FakeZenity() {
    const char* path = std::getenv("PATH");
    old_path_ = path ? path : "";
    write_file(dir_ / "zenity",
               "#!/bin/sh\n"
               "d=\"${0%/*}\"\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args\"\n"
               "while [ -e \"$d/hold\" ]; do /bin/sleep 0.01; done\n"
               "/bin/cat \"$d/complaint\" >&2\n"
               "if [ -s \"$d/queue\" ]; then\n"
               "  IFS= read -r first < \"$d/queue\"; printf '%s\\n' \"$first\"\n"
               "  /usr/bin/tail -n +2 \"$d/queue\" > \"$d/queue.next\"; /bin/mv \"$d/queue.next\" \"$d/queue\"; exit 0\n"
               "fi\n"
               "/bin/cat \"$d/answer\"\n"
               "exit $(/bin/cat \"$d/status\")\n");
    std::filesystem::permissions(dir_ / "zenity", std::filesystem::perms::owner_all);
    // The script reads `answer`, `status` and `complaint` on its way, so they must exist before
    // the first run.
    answer("", 1);
    complain("");
    setenv("PATH", dir_.path().c_str(), 1);
}

FakeZenity::~FakeZenity() { setenv("PATH", old_path_.c_str(), 1); }

void FakeZenity::answer(const std::string& text, int status) {
    write_file(dir_ / "answer", text);
    write_file(dir_ / "status", std::to_string(status));
}

void FakeZenity::complain(const std::string& text) { write_file(dir_ / "complaint", text); }

void FakeZenity::answers(const std::vector<std::string>& chosen) {
    std::string text;
    // One line per run: {"a", "b"} gives "a\nb\n"; the first run prints a and leaves "b\n". An
    // empty list empties the queue.
    for (const std::string& line : chosen) text += line + "\n";
    write_file(dir_ / "queue", text);
}

void FakeZenity::hold(bool on) {
    if (on) {
        write_file(dir_ / "hold", "");
    } else {
        std::filesystem::remove(dir_ / "hold");
    }
}

std::vector<std::string> FakeZenity::last_arguments() const {
    std::vector<std::string> args;
    std::ifstream in(dir_ / "args");
    // Each run overwrites `args`, before it waits on `hold`. An argument containing a newline
    // comes back as several entries.
    for (std::string line; std::getline(in, line);) args.push_back(line);
    return args;
}

void FakeZenity::remove() { std::filesystem::remove(dir_ / "zenity"); }

}  // namespace cvtest
