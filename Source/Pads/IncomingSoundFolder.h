#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** Sounds read from the card, gathered beside the project's "Sound Pad" folder and moved into it
    all at once, so that a transfer that fails part of the way leaves the project's sounds as they
    were.

    The sounds arrive in a hidden folder beside "Sound Pad"; one left there by a run that could not
    clean up is emptied first. commit() moves every sound that arrived onto its name in "Sound Pad":
    when one move fails, those done are undone, so the folder holds either all the new sounds or
    exactly what it held before. The hidden folder, and with it the sounds that were replaced, goes
    with this object.
*/
class IncomingSoundFolder
{
public:
    /** Makes the folder the sounds arrive in; nothing arrives when the "Sound Pad" folder is
        invalid (no project is open). */
    explicit IncomingSoundFolder(const juce::File& soundPadFolder);
    ~IncomingSoundFolder();

    /** The folder in which the sounds for this "Sound Pad" folder arrive. */
    static juce::File getArrivalFolder(const juce::File& soundPadFolder);

    /** Where the sound of this plain name arrives; invalid for a name that would leave the folder.
        A sound that arrived under its name is moved by commit(). */
    juce::File getArrivalFile(const juce::String& name);

    /** Moves every sound that arrived into "Sound Pad", replacing sounds of the same names; all or
        none. */
    bool commit();

private:
    struct Move
    {
        juce::File arrived, target, replaced;
        bool hadTarget;
    };

    static bool rename(const juce::File& from, const juce::File& to);
    static void undo(const Move&);

    const juce::File soundPadFolder, folder;
    juce::StringArray names;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(IncomingSoundFolder)
};

} // namespace Orvantis
