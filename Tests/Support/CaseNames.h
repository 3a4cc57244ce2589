#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace halden::test
{

/** Turns readable text into a parameterised test's name: letters and digits stay, every run of
    anything else becomes one '_', so that `ctest -R` can pick the case by what it tests.
*/
std::string caseName(const juce::String& text);

} // namespace halden::test
