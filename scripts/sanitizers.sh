# Sourced by scripts/test (its second run) and scripts/fuzz: the sanitizers
# the programs are built with, and their settings, under which any report
# ends the program and so fails what ran it. Needs $root set.
sanitize_flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
