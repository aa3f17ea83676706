#pragma once
// A stand-in "zenity" for dialog tests: a small script in a temporary folder that
// PATH is pointed at. It records its arguments, prints the answer it was given
// and exits with the status it was given; while "hold" is set it waits.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace cvtest {

class FakeZenity {
public:
    // Installs the script and makes PATH hold only its folder.
    FakeZenity();
    ~FakeZenity();  // restores PATH

    // What the next run prints (zenity ends its answer with a newline) and its status.
    void answer(const std::string& text, int status = 0);
    // Answers for the next runs, one each (status 0); then the `answer` again.
    void answers(const std::vector<std::string>& chosen);
    // What the runs write on standard error before they answer (nothing at first).
    void complain(const std::string& text);
    void hold(bool on);
    std::vector<std::string> last_arguments() const;
    // PATH without any zenity at all.
    void remove();

private:
    TempDir dir_;
    std::string old_path_;
};

}  // namespace cvtest
