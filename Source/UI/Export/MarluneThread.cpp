/*
 * Asks the device for write access to its card on a pool thread, and releases the card on failure
 * or when a hand-over goes unused.
 */
#include "UI/Export/MarluneThread.h"
#include "MIDI/MarluneManager.h"

namespace Orvantis
{

MarluneThread::MarluneThread(MarluneManager& marlune) : ProgressableJob({}), device(marlune) {}

MarluneThread::~MarluneThread() = default;

juce::ThreadPoolJob::JobStatus MarluneThread::runJob()
{
    if (device.setAndWaitForSDStatusToWrite(0))
    {
        reportCompletion(juce::Result::ok());
        return jobHasFinished;
    }

    device.setAndWaitForSDStatusToIdle(0);
    reportCompletion(juce::Result::fail(juce::translate("Cannot write to the file.")));
    return jobHasFinished;
}

void MarluneThread::giveCardBackLater(engine::BackgroundJobManager& jobs, MarluneManager& marlune)
{
    // The job keeps a bare pointer, so the manager must outlive it.
    jobs.pool.addJob(
        [device = &marlune]
        {
            // Tested when the job runs, not when it is queued, because the device may have been
            // unplugged or gone idle by then.
            if (device->getConnectedProductIndex() != -1 && device->getLastSDStatus() != SD_STATUS_IDLE)
                device->setAndWaitForSDStatusToIdle(0);
        });
}

} // namespace Orvantis
