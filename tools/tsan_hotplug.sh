#!/usr/bin/env bash
# The controller hot-plug path under ThreadSanitizer: the port's input tests
# (the input library, controller discovery and the input callbacks; among them
# the main, game and menu threads around hot-plug), built and run by tools/tsan_tests.sh.
#   tools/tsan_hotplug.sh [build folder, default build-tsan] [extra CMake arguments...]
exec "$(dirname "${BASH_SOURCE[0]}")/tsan_tests.sh" cv_tests_port_input "$@"
