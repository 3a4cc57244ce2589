#pragma once

#include "Engine/model/Clip.h"

namespace engine
{

/** One note of a MIDI sequence. */
struct MidiNote
{
    double startBeat = 0.0, lengthInBeats = 0.0;
    int noteNumber = 0, velocity = 0;

    double getStartBeat() const { return startBeat; }
    double getLengthInBeats() const { return lengthInBeats; }
    int getNoteNumber() const { return noteNumber; }
    int getVelocity() const { return velocity; }
};

/** A MIDI sequence; the engine plays no MIDI, so it is always empty. */
class MidiList
{
public:
    const juce::Array<MidiNote*>& getNotes() const { return notes; }
    int getNumNotes() const { return notes.size(); }

private:
    juce::Array<MidiNote*> notes;
};

/** A MIDI clip ("MIDICLIP") read from a document. The engine never creates one; it exists for
    type tests and keeps its tree as it is.
*/
class MidiClip : public Clip
{
public:
    MidiClip(ClipTrack&, const juce::ValueTree&);
    ~MidiClip() override;

    const MidiList& getSequence() const { return sequence; }

private:
    MidiList sequence;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiClip)
};

} // namespace engine
