// The arguments of a copy of the program started to draw its own box, read
// strictly: a descriptor of decimal digits within an int, and three
// arguments; what is wrong is said in one line.
#include "frontend/own_message_box.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace {

// Runs two table-driven checks on the message box code: what parse_own_box_arguments makes of a
// command line, and which keys own_box_closes_on_key accepts. Each parser case is turned into an
// argv like the one main receives, and the error is compared word for word before any parsed value
// is looked at. The parsed fields are compared only in the cases that expect no error.
TEST(OwnBoxArguments, TheDescriptorIsDigitsWithinAnIntAndThereAreThreeArguments) {
    // Begins with the closing quote, because each expected message ends its quoted value with this
    // text.
    const std::string not_a_descriptor = "\" is not a whole number from 0 to 2147483647";
    struct Case {
        std::vector<std::string> after;  // the arguments after "--message-box"
        // The -1 in the failing rows is a filler that is not compared.
        int fd;                          // when they are right
        std::string error;               // else what is said
    };
    // Leading zeros are allowed, so "007" is 7. 2147483648 is one past the largest int; 4294967297
    // is 2^32 + 1, which would pass as 1 if it were cut to 32 bits; the row of nines does not fit
    // 64 bits either. "+5" and " 5" are forms that strtol accepts, so a parser built on it alone
    // would fail these rows. A control byte must come back as readable text, \x1B, in the message.
    const Case cases[] = {
        {{"3", "Title", "text"}, 3, ""},
        {{"0", "", ""}, 0, ""},
        {{"007", "T", "x"}, 7, ""},
        {{"2147483647", "T", "x"}, 2147483647, ""},
        {{"2147483648", "T", "x"}, -1, "--message-box: the status descriptor \"2147483648" + not_a_descriptor},
        {{"4294967297", "T", "x"}, -1, "--message-box: the status descriptor \"4294967297" + not_a_descriptor},
        {{"99999999999999999999", "T", "x"}, -1,
         "--message-box: the status descriptor \"99999999999999999999" + not_a_descriptor},
        {{"abc", "T", "x"}, -1, "--message-box: the status descriptor \"abc" + not_a_descriptor},
        {{"5x", "T", "x"}, -1, "--message-box: the status descriptor \"5x" + not_a_descriptor},
        {{"-1", "T", "x"}, -1, "--message-box: the status descriptor \"-1" + not_a_descriptor},
        {{"+5", "T", "x"}, -1, "--message-box: the status descriptor \"+5" + not_a_descriptor},
        {{" 5", "T", "x"}, -1, "--message-box: the status descriptor \" 5" + not_a_descriptor},
        {{"", "T", "x"}, -1, "--message-box: the status descriptor \"" + not_a_descriptor},
        {{"3\x1b", "T", "x"}, -1, "--message-box: the status descriptor \"3\\x1B" + not_a_descriptor},
        {{}, -1, "--message-box takes 3 arguments (a status descriptor, a title and a text), not 0"},
        {{"3", "T"}, -1, "--message-box takes 3 arguments (a status descriptor, a title and a text), not 2"},
        {{"3", "T", "x", "y"}, -1, "--message-box takes 3 arguments (a status descriptor, a title and a text), not 4"},
    };
    for (const Case& c : cases) {
        // The program name and the option come first, so the descriptor is argv[2].
        std::vector<std::string> args = {"cv", "--message-box"};
        args.insert(args.end(), c.after.begin(), c.after.end());
        std::string shown;
        for (const std::string& a : args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        std::vector<char*> argv;
        // The loop takes references because argv points into the strings of `args`: a copy would
        // leave dangling pointers, and so would growing `args` after this.
        for (std::string& a : args) argv.push_back(a.data());
        // argv ends with a null pointer as in main, and the count passed below leaves it out.
        argv.push_back(nullptr);
        const vuderuui::OwnBoxArguments read =
            vuderuui::parse_own_box_arguments(static_cast<int>(args.size()), argv.data());
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line";
        if (c.error.empty()) {
            EXPECT_EQ(read.status_fd, c.fd);
            EXPECT_EQ(read.title, c.after[1]);
            EXPECT_EQ(read.text, c.after[2]);
        }
    }
}

}  // namespace

namespace {

// The keys that close the box: Return, the keypad's Enter, Space and Escape;
// none of their neighbours.
TEST(OwnBoxKeys, OnlyReturnEnterSpaceAndEscapeClose) {
    // SDL gives the keypad and the main keys separate codes, so accepting Space does not accept
    // SDLK_KP_SPACE, nor does Return cover SDLK_RETURN2.
    const struct {
        SDL_Keycode key;
        bool closes;
    } cases[] = {
        {SDLK_RETURN, true},    {SDLK_KP_ENTER, true}, {SDLK_SPACE, true},     {SDLK_ESCAPE, true},
        {SDLK_RETURN2, false},  {SDLK_TAB, false},     {SDLK_KP_SPACE, false}, {SDLK_BACKSPACE, false},
        {SDLK_a, false},        {SDLK_KP_0, false},    {SDLK_KP_TAB, false},   {SDLK_AC_BACK, false},
        {SDLK_UNKNOWN, false},  {SDLK_KP_EQUALS, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vuderuui::own_box_closes_on_key(c.key), c.closes) << SDL_GetKeyName(c.key) << " (" << c.key << ")";
}

}  // namespace
