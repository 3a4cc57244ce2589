#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

class DialogService;

/** Brings audio files into the project's "Podcast" folder with the track's channel count and
    places them as clips at `time`: the first on `track`, each further one on the next track
    below. A stereo file meant for a mono track refuses the whole drop with a warning box. The
    new clips are selected and overwrite what lies under them; a written file that the engine
    cannot read ends the placing, and then nothing is overwritten. */
void insertFilesToTrack(engine::Edit&, engine::SelectionManager&, engine::AudioTrack* track,
                        const juce::StringArray& files, double time, DialogService&);

} // namespace Orvantis
