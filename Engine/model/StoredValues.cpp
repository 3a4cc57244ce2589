/*
 * Turns stored properties into usable numbers, with readTime and readFlag built on readNumber so
 * that they share its fallback rules.
 */
#include "Engine/model/StoredValues.h"

namespace engine::StoredValues
{

double readNumber(const juce::var& value, double fallback)
{
    double number = fallback;

    if (value.isString())
    {
        auto text = value.toString().trim();

        // Needed because getDoubleValue stops at the first character it can't use and would read
        // "12abc" as 12.
        if (text.isEmpty() || !text.containsOnly("0123456789.-+eE"))
            return fallback;

        number = text.getDoubleValue();
    }
    else if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        number = (double) value;
    }

    return std::isfinite(number) ? number : fallback;
}

double readTime(const juce::var& value)
{
    return juce::jmax(0.0, readNumber(value, 0.0));
}

bool readFlag(const juce::var& value, bool fallback)
{
    return readNumber(value, fallback ? 1.0 : 0.0) != 0.0;
}

} // namespace engine::StoredValues
