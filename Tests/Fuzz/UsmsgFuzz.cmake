# A bounded libFuzzer run over the device message decoder. The codec has no framework
# dependency, so it is built apart with clang's fuzzer and sanitizers; without clang the test
# is simply not there.
find_program(HALDEN_CLANGXX NAMES clang++ clang++-14)
if(HALDEN_CLANGXX)
    set(usmsg_fuzzer "${CMAKE_CURRENT_BINARY_DIR}/usmsg_fuzz")
    set(usmsg_fuzz_sources
        "${PROJECT_SOURCE_DIR}/Source/MIDI/usmsg/usmsg.cpp"
        "${PROJECT_SOURCE_DIR}/Source/MIDI/usmsg/usmsg_ctl.cpp"
        "${PROJECT_SOURCE_DIR}/Source/MIDI/usmsg/usmsg_midi.cpp"
        "${CMAKE_CURRENT_LIST_DIR}/usmsg_fuzz.cpp")
    file(GLOB usmsg_headers "${PROJECT_SOURCE_DIR}/Source/MIDI/usmsg/*.h")
    add_custom_command(
        OUTPUT "${usmsg_fuzzer}"
        COMMAND "${HALDEN_CLANGXX}" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined
                -fno-sanitize-recover=undefined -I "${PROJECT_SOURCE_DIR}/Source"
                ${usmsg_fuzz_sources} -o "${usmsg_fuzzer}"
        DEPENDS ${usmsg_fuzz_sources} ${usmsg_headers}
        COMMENT "Building the device message fuzzer"
        VERBATIM)
    add_custom_target(halden_usmsg_fuzz ALL DEPENDS "${usmsg_fuzzer}")

    # -close_fd_mask=1 silences the decoder's error lines, which hostile input prints by the thousand.
    add_test(NAME device.usmsg_fuzz
             COMMAND "${usmsg_fuzzer}" -max_total_time=20 -runs=3000000 -max_len=512 -close_fd_mask=1)
    set_tests_properties(device.usmsg_fuzz PROPERTIES LABELS device TIMEOUT 120)
endif()
