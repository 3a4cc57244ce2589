/*
 * Checks the services an engine offers around playback: settings, folders, audio formats,
 * background jobs, message-thread calls and the audio device manager. Most tests build an engine
 * with makeEngine() and reach the service through it, while the callBlocking test needs none.
 * Settings belong to the storage name, not to one engine object, which lets a second engine read
 * what the first one left behind.
 */
#include "Support/MessageLoop.h"

#include <Engine/engine.h>
#include <gtest/gtest.h>

namespace
{

std::unique_ptr<engine::Engine> makeEngine()
{
    // The engine takes ownership of all three objects. The storage name is the same in each call,
    // so engines made one after another open the same settings.
    return std::make_unique<engine::Engine>(std::make_unique<engine::PropertyStorage>("EngineShellTest"),
                                            std::make_unique<engine::UIBehaviour>(),
                                            std::make_unique<engine::EngineBehaviour>());
}

TEST(EngineShell, SettingsLiveInSettingsXmlOfThePrefsFolderAndPersist)
{
    // Declared outside the block because the file is examined after the engine has gone.
    juce::File settingsFile;
    {
        auto e = makeEngine();
        settingsFile = e->getPropertyStorage().getAppPrefsFolder().getChildFile("Settings.xml");
        EXPECT_EQ(&engine::ApplicationSettings::getInstance(), &e->getApplicationSettings());
        EXPECT_FALSE(e->getApplicationSettings().getBoolValue("automatically_sync_time"));
        e->getApplicationSettings().setValue("Language", "Japanese");
    }
    // The engine was destroyed at the end of the block. By now the settings must be on disk and
    // the ApplicationSettings singleton gone, or the next engine could read the value from memory
    // instead of the file.
    EXPECT_TRUE(settingsFile.existsAsFile());
    EXPECT_FALSE(engine::ApplicationSettings::hasInstance());

    auto e = makeEngine();
    EXPECT_EQ(e->getApplicationSettings().getValue("Language"), "Japanese");
    EXPECT_EQ(e->getPropertyStorage().getProperty("Language").toString(), "Japanese");
}

TEST(EngineShell, PropertyItemsAndLoadSaveFoldersUseTheirOwnKeys)
{
    auto e = makeEngine();
    auto& storage = e->getPropertyStorage();

    storage.setPropertyItem("window", "width", 640);
    // The item's key is the two names joined by an underscore, so "window" and "width" become
    // "window_width".
    EXPECT_EQ(e->getApplicationSettings().getIntValue("window_width"), 640);

    // With no folder stored for this key, the documents folder is the answer.
    EXPECT_EQ(storage.getDefaultLoadSaveDirectory("pitchAndTimeExample"),
              juce::File::getSpecialLocation(juce::File::userDocumentsDirectory));
    auto folder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile("Takes");
    storage.setDefaultLoadSaveDirectory("pitchAndTimeExample", folder);
    EXPECT_EQ(storage.getDefaultLoadSaveDirectory("pitchAndTimeExample"), folder);
}

TEST(EngineShell, TemporaryFolderIsPrivateAndComesBackWhenDeleted)
{
    auto e = makeEngine();
    auto temp = e->getTemporaryFileManager().getTempDirectory();

    EXPECT_TRUE(temp.isDirectory());
    EXPECT_NE(temp, juce::File::getSpecialLocation(juce::File::tempDirectory));
    EXPECT_TRUE(temp.isAChildOf(e->getPropertyStorage().getAppCacheFolder()));

    temp.deleteRecursively();
    // Asking for the folder creates it again, so callers need not check whether something removed
    // it.
    EXPECT_TRUE(e->getTemporaryFileManager().getTempDirectory().isDirectory());
}

TEST(EngineShell, FormatsReadTheBasicsAndTakeOneLameFormat)
{
    auto e = makeEngine();
    auto& formats = e->getAudioFileFormatManager();

    ASSERT_NE(formats.getWavFormat(), nullptr);
    EXPECT_NE(formats.readFormats.findFormatForFileExtension(".mp3"), nullptr);
    EXPECT_NE(formats.readFormats.findFormatForFileExtension(".flac"), nullptr);
    EXPECT_EQ(formats.getLameFormat(), nullptr);

    // No audio is encoded here, so the encoder's path need not exist.
    auto lame = juce::File("/nonexistent/lame");
    formats.addLameFormat(std::make_unique<juce::LAMEEncoderAudioFormat>(lame),
                          std::make_unique<juce::LAMEEncoderAudioFormat>(lame));
    auto* first = formats.getLameFormat();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(formats.writeFormats.findFormatForFileExtension(".mp3"), nullptr);

    // A second registration leaves the first format in place, which the pointer comparison below
    // shows.
    formats.addLameFormat({}, std::make_unique<juce::LAMEEncoderAudioFormat>(lame));
    EXPECT_EQ(formats.getLameFormat(), first);
}

struct CountingJob : engine::ThreadPoolJobWithProgress
{
    CountingJob() : ThreadPoolJobWithProgress("counting") {}
    float getCurrentTaskProgress() override { return progress; }
    JobStatus runJob() override
    {
        progress = 1.0f;
        return jobHasFinished;
    }
    // Atomic because a pool thread writes it while the test's thread may read it.
    std::atomic<float> progress{0.0f};
};

TEST(EngineShell, JobsAreListedWhileTheyLive)
{
    auto e = makeEngine();
    auto& jobs = e->getBackgroundJobManager();
    {
        CountingJob job;
        jobs.addJob(&job, false);
        // The count follows the job's lifetime, not its running: it is 1 even if the pool has
        // already finished the job, and drops to 0 once the job is destroyed.
        EXPECT_EQ(jobs.getNumJobs(), 1);
        EXPECT_TRUE(jobs.pool.waitForJobToFinish(&job, 5000));
        EXPECT_FLOAT_EQ(job.getCurrentTaskProgress(), 1.0f);
        // The job is a local variable, so the pool must have let go of it before the block ends;
        // otherwise it would hold a dangling pointer.
        jobs.pool.removeJob(&job, false, 10000);
    }
    EXPECT_EQ(jobs.getNumJobs(), 0);
}

TEST(EngineShell, CallBlockingRunsOnTheMessageThreadAndWaits)
{
    bool ranOnMessageThread = false;
    // This call comes from the thread that pumps messages, so the function has to run at once.
    // Waiting for a posted message would hang, as nobody would deliver it.
    EXPECT_TRUE(engine::callBlocking([&] { ranOnMessageThread = true; }));
    EXPECT_TRUE(ranOnMessageThread);

    std::atomic<bool> workerDone{false};
    std::atomic<bool> answer{false};
    std::atomic<bool> calledOnMessageThread{false};
    std::thread worker([&] {
        answer = engine::callBlocking([&] {
            calledOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        });
        // Set last, so the answer is already stored when the loop below stops.
        workerDone = true;
    });

    // The worker is blocked until this thread delivers its message. Joining before running the
    // loop would deadlock.
    EXPECT_TRUE(halden::test::runMessageLoopUntil([&] { return workerDone.load(); }));
    worker.join();
    EXPECT_TRUE(answer);
    EXPECT_TRUE(calledOnMessageThread);
}

TEST(EngineShell, DeviceManagerWorksWithoutASoundCard)
{
    auto e = makeEngine();
    auto& devices = e->getDeviceManager().deviceManager;
    // Whatever hardware there is, the manager is usable and closing is harmless.
    devices.closeAudioDevice();
    // Holds in both cases: an open device was closed above, or there was none to begin with.
    EXPECT_EQ(devices.getCurrentAudioDevice(), nullptr);
}

} // namespace
