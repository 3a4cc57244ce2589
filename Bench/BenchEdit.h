#pragma once

#include <Engine/engine.h>

namespace halden::bench
{

/** An engine and an edit of several tracks over long, distinct sources, as an episode has:
    each track's source is a mono 24-bit 48 kHz recording of speech-like noise, and the tracks
    are filled with clips of the sources' whole length, track t's clip c playing source
    (t + c) % tracks, so no two tracks ever read one file at once. The files go when it does.
*/
class BenchEdit
{
public:
    static constexpr double sourceRate = 48000.0;

    BenchEdit(int numTracks, double sourceSeconds, int clipsPerTrack);
    ~BenchEdit();

    /** Writes `seconds` of speech-like noise as a mono 24-bit recording at sourceRate; each seed
        gives a recording of its own. */
    static juce::File writeSpeechLikeSource(const juce::File&, double seconds, juce::int64 seed);

    juce::File getChildFile(const juce::String& name) const { return folder.getChildFile(name); }
    const juce::Array<juce::File>& getSources() const { return sources; }
    double getLength() const { return edit->getLength(); }

    juce::File folder{
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-bench", {})};
    engine::Engine engine{std::make_unique<engine::PropertyStorage>("HaldenBench"),
                          std::make_unique<engine::UIBehaviour>(), std::make_unique<engine::EngineBehaviour>()};
    std::shared_ptr<engine::Edit> edit;

private:
    juce::Array<juce::File> sources;
};

} // namespace halden::bench
