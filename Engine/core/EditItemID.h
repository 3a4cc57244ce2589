#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace engine
{

/** The "id" of a track, clip or plug-in: an integer unique within its edit.
    Zero (or anything that does not read as a positive integer) is the invalid id.
*/
class EditItemID
{
public:
    EditItemID() = default;

    static EditItemID fromRawID(juce::int64);
    static EditItemID fromVar(const juce::var&);

    /** Reads the "id" property of an item's state. */
    static EditItemID fromID(const juce::ValueTree&);

    bool isValid() const { return rawID > 0; }
    juce::int64 getRawID() const { return rawID; }
    juce::var toVar() const { return rawID; }
    juce::String toString() const { return juce::String(rawID); }

    /** Stores this as the "id" of the given state. */
    void writeID(juce::ValueTree&, juce::UndoManager*) const;

    bool operator==(const EditItemID& other) const { return rawID == other.rawID; }
    bool operator!=(const EditItemID& other) const { return rawID != other.rawID; }
    bool operator<(const EditItemID& other) const { return rawID < other.rawID; }

private:
    explicit EditItemID(juce::int64 raw) : rawID(raw) {}

    juce::int64 rawID = 0;
};

} // namespace engine
