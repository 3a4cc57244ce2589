/*
 * Takes a stereo mix from the edit to the user's file in stages, with the status telling which
 * stage is running. prepare() has to succeed first, since it sets the file names, the formats and
 * the render job that onRunJob() relies on. onRunJob() then waits for the render, post-processes
 * it if needed, makes the video for an MP4 and copies the result. A step that answers false has
 * ended the job, and the clean-up runs on every way out. The progress members are atomic, because
 * the stages store them while getStageProgress() reads them.
 */
#include "Export/StereoMixExportJob.h"

#include "Core/ScopeExit.h"
#include "Export/StagedTargetFile.h"
#include "Export/StereoMixPostProcess.h"
#include "Export/VideoThumbnail.h"

namespace Orvantis
{

namespace
{
constexpr int renderPollMs = 100;
constexpr const char* thumbnailName = "thumbnail.png";

/** The target's file name without extension, as a legal name for the working folder. */
juce::String getMixName(const juce::URL& target)
{
    // A URL that is not a local file may hold escapes, so "My%20Mix.wav" becomes "My Mix.wav"
    // first.
    const auto fileName = target.isLocalFile() ? target.getLocalFile().getFileName()
                                               : juce::URL::removeEscapeChars(target.getFileName());
    const auto legal = juce::File::createLegalFileName(fileName);
    const auto name = legal.upToLastOccurrenceOf(".", false, false);
    // Only the last extension goes: "show.v2.wav" gives "show.v2". A name such as ".wav" would
    // leave nothing, so it is kept whole.
    return name.isEmpty() ? legal : name;
}

double clampProgress(double value)
{
    return juce::jlimit(0.0, 1.0, value);
}
} // namespace

// The edit is held by a plain pointer and must still exist when prepare() runs. The option is a
// copy, because prepareFiles() changes its picture.
StereoMixExportJob::StereoMixExportJob(engine::Edit& editToExport, const juce::URL& target,
                                       const ExportOption& exportOption)
    : IExportJobBase("StereoMix Export Job", editToExport.engine), edit(&editToExport), targetUrl(target),
      option(exportOption)
{
}

StereoMixExportJob::~StereoMixExportJob()
{
    // Covers a job that was prepared but never run; after a run the clean-up has already released
    // the render and this does nothing.
    releaseRender();
}

int StereoMixExportJob::getEncoderQualityIndexFor(int mp3BitRate)
{
    switch (mp3BitRate)
    {
        case 128:
            return 18;
        case 192:
            return 20;
        case 256:
            return 22;
        default:
            return 0;
    }
}

int StereoMixExportJob::getRenderBitDepth() const
{
    // A WAV that is not normalised is copied to the target just as it was rendered, so the render
    // must already have the chosen depth. In the other cases a later step reads the render, and it
    // is made at 24 bits.
    return option.stereoMixFormat == ExportOption::wav && !option.normalize ? option.bitDepth : 24;
}

void StereoMixExportJob::prepare()
{
    if (const auto made = prepareWorkingFolder(); made.failed())
        return fail("Failed to create the export directory", ": " + made.getErrorMessage());
    if (edit->getLength() <= 0.0)
        return fail("There's no data to export");

    // A target that is not a local file becomes an empty File and is refused below, so
    // copyToTarget() can use getLocalFile() without asking again.
    const auto target = targetUrl.isLocalFile() ? targetUrl.getLocalFile() : juce::File();
    if (target == juce::File() || target.isDirectory() || !StagedFile::canWriteBeside(target))
        return fail("Failed to write to the target file.");

    // prepareFiles() has already reported the failure when it answers false.
    if (!prepareFiles(getMixName(targetUrl)))
        return;

    renderJob = renderAllTracksAs2MixWav(*edit, renderedFile, option.sampleRate, getRenderBitDepth());
    if (renderJob == nullptr)
        return fail("Failed to render.");
    renderListener.listenTo(*renderJob);
    setStatus(exportRendering);
}

bool StereoMixExportJob::prepareFiles(const juce::String& name)
{
    auto& formats = edit->engine.getAudioFileFormatManager();
    renderedFile = exportDirectory.getChildFile(name + ".wav");
    sourceFormat = formats.getWavFormat();
    needsPostProcess = option.normalize || option.stereoMixFormat == ExportOption::mp3;
    outputFormat = formats.getWavFormat();
    // Without normalisation this is the render itself, so writeVideo() and copyToTarget() can use
    // postProcessedFile whether or not a conversion ran.
    postProcessedFile = option.normalize ? exportDirectory.getChildFile(name + "_postprocessed.wav") : renderedFile;
    encoderQualityIndex = 0;

    switch (option.stereoMixFormat)
    {
        case ExportOption::wav:
            return true;
        case ExportOption::mp3:
            outputFormat = formats.getLameFormat();
            // Replaces the name chosen above, since an MP3 is encoded into a file of its own even
            // without normalisation.
            postProcessedFile = exportDirectory.getChildFile(name + "_postprocessed.mp3");
            encoderQualityIndex = getEncoderQualityIndexFor(option.mp3BitRate);
            return true;
        case ExportOption::mp4:
        {
            videoFile = exportDirectory.getChildFile(name + ".mp4");
            // Only a picture that was given and cannot be read is refused; an empty URL goes on to
            // draw().
            if (!option.pictureUrl.isEmpty() && !VideoThumbnail::canRead(option.pictureUrl))
            {
                fail("The picture cannot be read: ", option.pictureUrl.toString(false));
                return false;
            }
            // The picture goes into the working folder, which the job's clean-up deletes.
            const auto thumbnail = exportDirectory.getChildFile(thumbnailName);
            VideoThumbnail::write(VideoThumbnail::draw(option.videoResolution, option.pictureUrl), thumbnail);
            // From here on the option names the drawn picture, which is the one createVideo()
            // reads.
            option.pictureUrl = juce::URL(thumbnail);
            return true;
        }
    }
    // Reached only when the format holds a value outside the three cases.
    fail("Unknown error: ", "stereo mix format " + juce::String((int) option.stereoMixFormat));
    return false;
}

float StereoMixExportJob::getStageProgress(int32_t status)
{
    // The render and the post-processing share the first 0.9, and the copy takes the last 0.1. A
    // half-done render shows 0.3 with post-processing and 0.45 without.
    const auto renderShare = needsPostProcess ? 0.6 : 0.9;
    const auto postProcessShare = needsPostProcess ? 0.3 : 0.0;
    switch (status)
    {
        case exportRendering:
            return (float) (renderShare * renderProgress);
        case exportSecondStage:
        {
            // A normalised MP4 has two halves in this stage: with the audio done and the video not
            // begun, the result is 0.6 + 0.3 * 0.5 = 0.75.
            const auto stage = option.stereoMixFormat == ExportOption::mp4 ? (postProcessProgress + videoProgress) / 2.0
                                                                            : postProcessProgress.load();
            return (float) (renderShare + postProcessShare * stage);
        }
        case exportCopying:
            return (float) (0.9 + 0.1 * copyProgress);
        case exportCopied:
            return 1.0f;
        default:
            return -1.0f;
    }
}

void StereoMixExportJob::onRunJob()
{
    // Declared before the first step so that each return below passes through it. The render is
    // released before its folder is deleted, because it writes into that folder.
    ScopeExit cleanUp{[this] {
        runCleanUp([this] {
            releaseRender();
            deleteWorkingFolder();
        });
    }};

    if (!waitForRenderToEnd())
        return;
    if (needsPostProcess && !postProcess())
        return;
    if (option.stereoMixFormat == ExportOption::mp4 && !writeVideo())
        return;
    copyToTarget();
}

bool StereoMixExportJob::waitForRenderToEnd()
{
    if (stopIfAsked())
        return false;
    // A false answer is taken as a stop request; a render that failed still counts as ended here
    // and is told apart by hasCompletedOk() below.
    if (!waitForRender(*renderJob, renderListener, renderProgress, [this] { return shouldStop(); }, renderPollMs))
    {
        setStatus(exportCancelled);
        return false;
    }
    // Puts the render's share at its end, whatever value was stored last.
    renderProgress = 1.0;
    if (!renderListener.hasCompletedOk())
    {
        fail("Failed to render.");
        return false;
    }
    if (stopIfAsked())
        return false;
    setStatus(exportSecondStage);
    return true;
}

bool StereoMixExportJob::postProcess()
{
    PostProcessOption post;
    post.sourceFile = renderedFile;
    post.destinationFile = postProcessedFile;
    post.sourceFormat = sourceFormat;
    post.destinationFormat = outputFormat;
    // For an MP4 the result is only an intermediate WAV for the video writer, so it stays at 24
    // bits whatever the option says.
    post.bitDepth = option.stereoMixFormat == ExportOption::mp4 ? 24 : option.bitDepth;
    post.loudnessTarget = option.loudnessTarget;
    post.encoderQualityIndex = encoderQualityIndex;
    post.normalize = option.normalize;
    post.onProgress = [this](double value) { postProcessProgress = clampProgress(value); };
    post.shouldCancel = [this] { return shouldStop(); };

    const auto outcome = postProcessAudioData(post);
    // Success is answered as the status of the next stage. It is not passed on here, because an
    // MP4 still has its video to make; copyToTarget() sets it later.
    if (outcome.getStatus() == exportCopying)
        return true;
    syncStatus.advance(outcome.getStatus(), outcome.getErrorMessage());
    return false;
}

bool StereoMixExportJob::writeVideo()
{
    VideoRenderingOption video{option, postProcessedFile, videoFile, [this] { return shouldStop(); },
                               [this](double value) { videoProgress = value; }};
    const auto outcome = createVideo(video);
    // Here exportDone means only that the video is complete, so the job's own status must not take
    // it over.
    if (outcome.getStatus() == exportDone)
        return true;
    syncStatus.advance(outcome.getStatus(), outcome.getErrorMessage());
    return false;
}

void StereoMixExportJob::copyToTarget()
{
    setStatus(exportCopying);
    if (stopIfAsked())
        return;

    const auto source = option.stereoMixFormat == ExportOption::mp4 ? videoFile : postProcessedFile;
    const auto target = targetUrl.getLocalFile();
    // Goes out of scope on each return below, and without a commit its copy is deleted with it.
    StagedTargetFile staged(target);
    switch (staged.copyFrom(source, [this](double value) { copyProgress = value; }))
    {
        case StagedTargetFile::Outcome::sourceUnreadable:
            return fail("Failed to open a temporary file: ", source.getFullPathName());
        case StagedTargetFile::Outcome::targetUnwritable:
            return fail("Failed to open the target file: ", target.getFullPathName());
        case StagedTargetFile::Outcome::readFailed:
        case StagedTargetFile::Outcome::writeFailed:
            return fail("Failed to copy temporary data to the target path");
        case StagedTargetFile::Outcome::copied:
            break;
    }
    if (!staged.commit())
        return fail("Failed to copy temporary data to the target path");
    // Both statuses are set only after the commit, when the file has its final name.
    setStatus(exportCopied);
    setStatus(exportDone);
}

void StereoMixExportJob::releaseRender()
{
    // Called by the clean-up and again by the destructor, so a second call must find nothing to
    // do.
    if (renderJob == nullptr)
        return;
    // Asks a render that is still going to stop, as after a cancel; the listener is then taken off
    // because it is a member and goes with this object.
    renderJob->signalJobShouldExit();
    renderJob->removeListener(&renderListener);
    // The last reference goes on the message thread, where the engine's jobs end.
    if (!engine::callBlocking([this] { renderJob = nullptr; }))
        renderJob = nullptr;
}

} // namespace Orvantis
