# A bounded libFuzzer run over the parameter-description library's readers of text: the expression
# evaluator, the scan formats and the text lookups of sample parameters. The library has no framework
# dependency, so it is built apart with clang's fuzzer and sanitizers; without clang the test is
# simply not there.
find_program(HALDEN_CLANGXX NAMES clang++ clang++-14)
if(HALDEN_CLANGXX)
    set(param_fuzzer "${CMAKE_CURRENT_BINARY_DIR}/parameter_text_fuzz")
    set(param_corpus "${CMAKE_CURRENT_BINARY_DIR}/parameter_text_corpus")
    file(GLOB param_fuzz_sources CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/Source/UI/Effects/ParameterDescription/*.cpp")
    file(GLOB param_fuzz_headers CONFIGURE_DEPENDS
        "${PROJECT_SOURCE_DIR}/Source/UI/Effects/ParameterDescription/*.h")
    list(APPEND param_fuzz_sources "${CMAKE_CURRENT_LIST_DIR}/ParameterTextFuzzTarget.cpp")
    add_custom_command(
        OUTPUT "${param_fuzzer}"
        COMMAND "${HALDEN_CLANGXX}" -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined
                -fno-sanitize-recover=undefined -I "${PROJECT_SOURCE_DIR}/Source" -I "${PROJECT_SOURCE_DIR}/Tests"
                ${param_fuzz_sources} -o "${param_fuzzer}"
        DEPENDS ${param_fuzz_sources} ${param_fuzz_headers}
                "${PROJECT_SOURCE_DIR}/Tests/Support/ParameterDescriptionSamples.h"
        COMMENT "Building the parameter text fuzzer"
        VERBATIM)
    add_custom_target(halden_parameter_text_fuzz ALL DEPENDS "${param_fuzzer}")

    # Seeds: typed values, SI prefixes, the words of point converters, description expressions, and
    # a scan format of its own on the first line.
    file(MAKE_DIRECTORY "${param_corpus}")
    set(param_seeds "12.5" "-6 dB" "2k" "3.3m" "-INF" "INF:1" "hpf" "10^(-6/20)" "20*log10(x)"
        "sqrt (x)+%pi" "0x1A" "-(1+2)*!0" "0.1-%epsf" "1/0*0" "nan" "%5f ms\n 12.5 ms")
    set(seed_number 0)
    foreach(seed IN LISTS param_seeds)
        math(EXPR seed_number "${seed_number} + 1")
        file(WRITE "${param_corpus}/seed_${seed_number}" "${seed}")
    endforeach()
    file(WRITE "${param_corpus}/parameter_text.dict"
        "\"(\"\n\")\"\n\"x\"\n\"%pi\"\n\"%e\"\n\"%eps\"\n\"%epsf\"\n\"<=\"\n\"!=\"\n\"^\"\n\"0x\"\n\"e-\"\n"
        "\"exp10(\"\n\"log(\"\n\"sqrt(\"\n\"acosh(\"\n\"inf\"\n\"nan\"\n\"%f\"\n\"%k\"\n\"%%\"\n\"%*\"\n")

    add_test(NAME ui.parameter_text_fuzz
             COMMAND "${param_fuzzer}" -max_total_time=20 -runs=2000000 -max_len=4200 -timeout=10
                     -rss_limit_mb=1024 "-dict=${param_corpus}/parameter_text.dict" "${param_corpus}")
    set_tests_properties(ui.parameter_text_fuzz PROPERTIES LABELS ui TIMEOUT 120)
endif()
