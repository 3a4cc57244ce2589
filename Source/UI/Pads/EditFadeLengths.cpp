/*
 * Links both lengths to properties of the edit's state, so a read also reflects undo, and writing
 * 0 to an unset length adds no property.
 */
#include "UI/Pads/EditFadeLengths.h"

namespace Orvantis
{

EditFadeLengths::EditFadeLengths(engine::Edit& edit)
{
    fadeIn.referTo(edit.state, engine::IDs::fadeIn, &edit.getUndoManager(), 0.0);
    fadeOut.referTo(edit.state, engine::IDs::fadeOut, &edit.getUndoManager(), 0.0);
}

void EditFadeLengths::write(juce::CachedValue<double>& value, double seconds)
{
    if (value.get() != seconds)
        value = seconds;
}

} // namespace Orvantis
