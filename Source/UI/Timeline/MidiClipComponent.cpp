/*
 * Draws a MIDI clip's notes over what the base class paints, taking each note from beats through
 * the tempo sequence to seconds and on to pixels.
 */
#include "UI/Timeline/MidiClipComponent.h"

namespace Orvantis
{

void MidiClipComponent::paint(juce::Graphics& g)
{
    ClipComponent::paint(g);

    auto* midi = dynamic_cast<engine::MidiClip*>(clip.get());

    if (midi == nullptr)
        return;

    const auto& tempo = clip->edit.tempoSequence;
    const auto clipStartBeat = tempo.timeToBeats(clip->getPosition().getStart());
    const auto laneWidth = getLaneWidth();
    const auto h = (float) getHeight();

    for (auto* note : midi->getSequence().getNotes())
    {
        const auto start = tempo.beatsToTime(clipStartBeat + note->getStartBeat());
        const auto end = tempo.beatsToTime(clipStartBeat + note->getStartBeat() + note->getLengthInBeats());
        // Pitch runs from 0 at the bottom edge to 127 at the top: in a clip 127 pixels high, note
        // 60 lies at y = 67.
        const auto y = h * (1.0f - (float) note->getNoteNumber() / 127.0f);
        g.setColour(
            juce::Colours::white.withAlpha((juce::uint8) juce::jlimit(0, 255, note->getVelocity() * 255 / 127)));
        g.drawLine((float) (editViewState.timeToPixel(start, laneWidth) - getX()), y,
                   (float) (editViewState.timeToPixel(end, laneWidth) - getX()), y, 1.0f);
    }
}

} // namespace Orvantis
