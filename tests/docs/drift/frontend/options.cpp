// Adds an enum option with a single choice, then a bool option and a number option, to the
// caller's config.
void create(Config& config) {
    config.add_enum_option(
        "split_line", "Split", "", {{0, "Off"}}, 0);
    config.add_bool_option("quiet", "Quiet", "", false);
    config.add_number_option("unlisted_option", "Unlisted", "", 0, 10, 1, 0, false, 5);
    // config.add_bool_option("commented_option", "", "", false);
}
