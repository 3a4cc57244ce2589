#pragma once

#include "Core/ProgressableJob.h"

#include <Engine/engine.h>

namespace Orvantis
{

class MarluneManager;

/** Takes the device's SD card over for writing, so that a poly file can be exported onto it.

    Runs on the engine's pool and completes with an ok result once the card is handed over. When
    the hand-over fails, the card is given back (on the job's thread) before the job completes
    with the failure, so the device never stays half handed over.
*/
class MarluneThread : public ProgressableJob
{
public:
    explicit MarluneThread(MarluneManager& device);
    ~MarluneThread() override;

    JobStatus runJob() override;
    float getCurrentTaskProgress() override { return 0.0f; }
    bool canCancel() const override { return false; }

    /** Gives the card back on a pool thread, for a hand-over that nobody will use. */
    static void giveCardBackLater(engine::BackgroundJobManager&, MarluneManager& device);

private:
    MarluneManager& device;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MarluneThread)
};

} // namespace Orvantis
