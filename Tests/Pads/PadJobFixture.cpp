/*
 * Sets up the project, the simulated card and the job context for the pad job tests, and runs a
 * job to its end while the message loop keeps turning. The constructor makes only the project
 * side, so useCard has to come before run for jobs that need the card. The job's callbacks and the
 * waiting test share one Outcome, guarded by a lock.
 */
#include "PadJobFixture.h"
#include "Support/TestWavFiles.h"

namespace halden::test
{

PadJobTest::PadJobTest()
{
    projectFolder = folder.getFile().getChildFile("Project");
    soundFolder = projectFolder.getChildFile("Sound Pad");
    marluneFolder = projectFolder.getChildFile("Marlune");
    soundFolder.createDirectory();

    projectTree = TestEngine::makeProjectTree(engine.get());
    padAssign = std::make_unique<Orvantis::PadAssign>(projectTree);
}

PadJobTest::~PadJobTest()
{
    // The context goes first, as it points to the manager and the engine and its callbacks read
    // this object's folders.
    context.reset();
    padAssign.reset();
}

void PadJobTest::useCard(const SimCard& card)
{
    start(true, false);
    device.reset(); // the device it made gives up the card's eject handler as it goes
    // Assigning without the reset above would build the new device before the old one is
    // destroyed, and the old one would then give up the handler just set.
    device = std::make_unique<SimulatedDevice>(*ports, *volumes, manager->getTiming(), card);
    device->plug();
    connect();

    Orvantis::DeviceJobContext jobContext;
    jobContext.manager = manager.get();
    jobContext.engine = &engine.get();
    jobContext.getSoundPadDirectory = [this] { return soundFolder; };
    jobContext.getMarluneSettingDirectory = [this] { return marluneFolder; };
    context = std::make_unique<Orvantis::DeviceJobContext::Scoped>(jobContext);
}

void PadJobTest::resetContext(const Orvantis::DeviceJobContext& jobContext)
{
    // Ends the old scope before the new one begins; assigning alone would overlap them and end the
    // old one last.
    context.reset();
    context = std::make_unique<Orvantis::DeviceJobContext::Scoped>(jobContext);
}

PadJobTest::Outcome PadJobTest::run(const std::shared_ptr<Orvantis::ProgressableJob>& job, int timeoutMs)
{
    auto outcome = std::make_shared<Outcome>();
    juce::CriticalSection lock;

    job->onProgress = [this, outcome, &lock](float p) {
        {
            const juce::ScopedLock sl(lock);
            outcome->progress.push_back(p);
        }
        // Called outside the lock: a hook may wait for the message thread, which takes the same
        // lock in the loop below, and the two would block each other.
        if (onJobProgress)
            onJobProgress(p);
    };
    job->onComplete = [outcome, &lock](const juce::Result& r) {
        const juce::ScopedLock sl(lock);
        outcome->result = r;
        ++outcome->completions;
    };

    auto& jobs = engine.get().getBackgroundJobManager();
    // The job is not handed over, as the shared pointer keeps owning it.
    jobs.addJob(job.get(), false);
    EXPECT_TRUE(runLoopUntil(
        [&] {
            const juce::ScopedLock sl(lock);
            return outcome->completions > 0;
        },
        timeoutMs))
        << "the job did not complete";
    // onComplete may come before the pool has let go of the job. The callbacks refer to the local
    // lock, so the job must be out of the pool before this function returns.
    EXPECT_TRUE(jobs.pool.removeJob(job.get(), false, 10000));
    runLoopFor(20);

    const juce::ScopedLock sl(lock);
    return *outcome;
}

void PadJobTest::expectCardGivenBack() const
{
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_IDLE);
    EXPECT_FALSE(device->isMounted());
    EXPECT_TRUE(manager->getStorageRootUrl().isEmpty());
    expectNoViolations();
}

// Writes 0.05 seconds of 16-bit stereo. A failed write is recorded, but the file is returned all
// the same.
juce::File PadJobTest::addProjectSound(const juce::String& name) const
{
    WavSpec spec;
    spec.numChannels = 2;
    spec.bitsPerSample = 16;
    spec.lengthSeconds = 0.05;
    auto file = soundFolder.getChildFile(name);
    EXPECT_TRUE(TestWavFiles::writeWav(file, spec));
    return file;
}

} // namespace halden::test
