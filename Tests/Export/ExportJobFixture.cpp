/*
 * Sets up an engine and an edit for a test, and watches an export job from start to end. A test
 * places clips and markers first, turns an option into a job with `create`, hands that job to
 * `run`, and can pass the record it gets back to `expectOrderly`. Clips, markers and jobs share
 * the one `edit`, so it has to stay in place until `run` has returned.
 */
#include "ExportJobFixture.h"

#include "Core/StreamingLameEncoderFormat.h"
#include "Support/MessageLoop.h"

#include <sys/mount.h>
#include <unistd.h>

namespace halden::test
{

// Without root, or when the mount fails, the folder is still created but is an ordinary one with
// no size limit. A test must ask `isMounted` before it relies on a full or read-only disk.
ScopedTmpfs::ScopedTmpfs(const juce::File& mountPoint, int kilobytes, bool readOnly) : folder(mountPoint)
{
    folder.createDirectory();
    if (geteuid() != 0)
        return;
    const auto options = "size=" + juce::String(kilobytes) + "k";
    mounted = mount("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", readOnly ? MS_RDONLY : 0,
                    options.toRawUTF8()) == 0;
}

ScopedTmpfs::~ScopedTmpfs()
{
    if (mounted)
        umount(folder.getFullPathName().toRawUTF8());
}

namespace
{
juce::File findLame()
{
    const auto appLame = juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Bin/lame");
    return appLame.existsAsFile() ? appLame : juce::File("/usr/bin/lame");
}
} // namespace

// Members are initialised in the order the header declares them, so `wavs` and `testEngine` must
// stay above the folders and the project that are built from them.
ExportJobTest::ExportJobTest()
    : projectFolder(wavs.getFolder().getChildFile("Show")), projectFile(projectFolder.getChildFile("Show.vmq")),
      project(TestEngine::makeProjectTree(testEngine.get()))
{
    projectFolder.getChildFile("Podcast").createDirectory();
    const auto lame = findLame();
    testEngine.get().getAudioFileFormatManager().addLameFormat(std::make_unique<Orvantis::StreamingLameEncoderFormat>(lame),
                                                               std::make_unique<Orvantis::StreamingLameEncoderFormat>(lame));
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), projectFile);
    edit->ensureNumberOfAudioTracks(12);
}

ExportJobTest::~ExportJobTest()
{
    edit.reset();
}

engine::AudioTrack& ExportJobTest::audioTrack(int index) const
{
    return *engine::getAudioTracks(*edit)[index];
}

void ExportJobTest::addClip(int trackIndex, const juce::String& name, double start, double length,
                            const WavSpec& spec)
{
    auto fileSpec = spec;
    // The clip's length replaces any length in `spec`, so the file fills its place on the track:
    // start 2 and length 3 give a 3 second WAV over 2 to 5.
    fileSpec.lengthSeconds = length;
    const auto file = wavs.write("Show/Podcast/" + name + ".wav", fileSpec);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(audioTrack(trackIndex).insertWaveClip(name, file, {{start, start + length}, 0.0}, false), nullptr);
}

void ExportJobTest::addMarker(double start, const juce::String& name)
{
    auto* marker = edit->getMarkerTrack()->insertNewClip(engine::TrackItem::Type::marker, {start, start + 1.0}, nullptr);
    ASSERT_NE(marker, nullptr);
    marker->setName(name);
}

std::shared_ptr<Orvantis::IExportJobBase> ExportJobTest::create(const juce::File& target,
                                                                const Orvantis::ExportOption& option,
                                                                Orvantis::MarluneManager* device)
{
    return Orvantis::createExportJob(edit.get(), juce::URL(target), option, device);
}

ExportJobRun ExportJobTest::run(Orvantis::IExportJobBase& job,
                                const std::function<void(Orvantis::IExportJobBase&)>& onPoll, int timeoutMs)
{
    ExportJobRun seen;
    // A status is stored only when it changes, progress at each call: statuses 1, 1, 2 leave {1,
    // 2} beside three progress values.
    const auto record = [&] {
        const auto status = job.getStatus();
        if (seen.statuses.empty() || seen.statuses.back() != status)
            seen.statuses.push_back(status);
        seen.progress.push_back(job.getCurrentTaskProgress());
    };

    auto& jobs = testEngine.get().getBackgroundJobManager();
    jobs.addJob(&job, false);
    // EXPECT and not ASSERT, so that after a timeout the job is still taken out of the pool below.
    EXPECT_TRUE(runMessageLoopUntil(
        [&] {
            record();
            if (onPoll)
                onPoll(job);
            return job.isFinished();
        },
        timeoutMs))
        << "the export did not end";
    // Waits up to ten seconds for the job to leave the pool, without asking it to stop. The last
    // record comes after this, so a status set since the final poll is not missed.
    jobs.pool.removeJob(&job, false, 10000);
    record();
    seen.finalStatus = job.getStatus();
    seen.errorMessage = job.getErrorMessage();
    return seen;
}

juce::File ExportJobTest::getWorkingFolder()
{
    return Orvantis::IExportJobBase::getWorkingFolderFor(testEngine.get());
}

juce::StringArray ExportJobTest::listFolder(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, false, "*",
                                                           juce::File::findFilesAndDirectories))
        names.add(entry.getFile().getFileName());
    names.sort(true);
    return names;
}

Orvantis::ExportOption ExportJobTest::stereoMix(Orvantis::ExportOption::StereoMixFormat format, bool normalize)
{
    auto option = Orvantis::ExportOption::createInitial(-1);
    option.exportType = Orvantis::ExportOption::stereoMix;
    option.stereoMixFormat = format;
    option.normalize = normalize;
    return option;
}

void expectOrderly(const ExportJobRun& run, int finalStatus)
{
    EXPECT_EQ(run.finalStatus, finalStatus) << run.errorMessage;
    EXPECT_TRUE(std::is_sorted(run.statuses.begin(), run.statuses.end()));
    float previous = 0.0f;
    for (auto value : run.progress)
    {
        EXPECT_GE(value, previous - 1e-6f);
        EXPECT_LE(value, 1.0f);
        // Keeping the highest value stops small drops, each within the tolerance, from adding up.
        previous = juce::jmax(previous, value);
    }
}

} // namespace halden::test
