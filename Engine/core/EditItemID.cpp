/*
 * Turns stored values of several types into an id, with every reading ending in fromRawID, which
 * maps negatives to zero.
 */
#include "Engine/core/EditItemID.h"

#include "Engine/core/IDs.h"

namespace engine
{

EditItemID EditItemID::fromRawID(juce::int64 raw)
{
    return EditItemID(raw > 0 ? raw : 0);
}

EditItemID EditItemID::fromVar(const juce::var& v)
{
    if (v.isString())
    {
        auto text = v.toString().trim();
        // Digits only: " 42 " gives 42 after trimming, while "-5", "4.0" and "" give the invalid
        // id.
        return text.containsOnly("0123456789") && text.isNotEmpty() ? fromRawID(text.getLargeIntValue()) : EditItemID();
    }

    if (v.isInt() || v.isInt64())
        return fromRawID((juce::int64) v);

    if (v.isDouble())
    {
        // 7.0 reads as 7; 7.5, infinity and NaN are invalid.
        auto d = (double) v;
        return std::isfinite(d) && d == std::floor(d) ? fromRawID((juce::int64) d) : EditItemID();
    }

    return {};
}

EditItemID EditItemID::fromID(const juce::ValueTree& state)
{
    return fromVar(state.getProperty(IDs::id));
}

void EditItemID::writeID(juce::ValueTree& state, juce::UndoManager* um) const
{
    state.setProperty(IDs::id, toVar(), um);
}

} // namespace engine
