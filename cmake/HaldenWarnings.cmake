# Our own code builds with warnings on; JUCE's module code is compiled apart without them.
function(halden_enable_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
