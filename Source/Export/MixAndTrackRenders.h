#pragma once

#include "Export/RenderingJobListener.h"

#include <atomic>
#include <functional>

namespace Orvantis
{

/* The engine renders that every export's audio comes from, and the waits for them.

   The two render functions only configure and start the engine's render and return it at once;
   it runs on the engine's render threads. They read the edit's model, so they run on the message
   thread. Neither reports failures: a render that cannot be set up or written ends with
   jobFinished(job, false).
*/

/** The whole edit as the user hears it, as a stereo WAV file; the rate is truncated to whole hertz. */
engine::RenderManager::Job::Ptr renderAllTracksAs2MixWav(engine::Edit&, const juce::File&, double sampleRate,
                                                        int bitDepth);

/** One track through its plug-ins, as a WAV file of one channel (`stereo` false) or two. */
engine::RenderManager::Job::Ptr renderTrackAsWav(engine::Edit&, const juce::File&, engine::AudioTrack*,
                                                double sampleRate, int bitDepth, bool stereo);

/** The latest end of the track's clips in seconds; 0 when it holds none. */
double getLatestClipEnd(const engine::AudioTrack&);

/** Polls a render every `pollMs` until its listener hears the end (true) or `shouldStop` answers
    true (false), storing the render's progress between polls. Any thread but the message thread.
*/
bool waitForRender(engine::RenderManager::Job&, const RenderingJobListener&, std::atomic<double>& progress,
                   const std::function<bool()>& shouldStop, int pollMs);

enum class RenderOutcome
{
    completed,
    failed,
    notCreated,
    stopped
};

/** One render from a job thread: started through the message thread, waited for here, asked to
    stop when `shouldStop` answers true, and released on the message thread in every case.
*/
RenderOutcome renderAndWait(const std::function<engine::RenderManager::Job::Ptr()>& startRender,
                            RenderingJobListener&, std::atomic<double>& progress,
                            const std::function<bool()>& shouldStop, int pollMs);

} // namespace Orvantis
