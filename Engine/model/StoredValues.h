#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace engine::StoredValues
{

/** Reads a stored number. Text that is not a plain number, a missing value and non-finite
    values all read as the fallback, so a damaged document loads with defaults.
*/
double readNumber(const juce::var&, double fallback);

/** A stored time: as readNumber, with negative values reading as 0. */
double readTime(const juce::var&);

/** A stored 0/1 flag; anything that is not a number reads as the fallback. */
bool readFlag(const juce::var&, bool fallback);

} // namespace engine::StoredValues
