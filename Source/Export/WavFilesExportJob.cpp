/*
 * Renders an edit's tracks to WAV files in a working folder, then copies them to the chosen
 * target. Preparation builds one entry per track, and both later stages walk those entries, taking
 * the file, destination and channel count from them and storing progress in them. Progress is read
 * from the same entries through atomics while the job runs. Preparation has to come before the
 * run, since a run without entries has nothing to render or copy.
 */
#include "Export/WavFilesExportJob.h"

#include "Core/ScopeExit.h"
#include "Edit/EditHelper.h"
#include "Export/ExportSizeAndPaths.h"
#include "Export/StagedTargetFile.h"

namespace Orvantis
{

WavFilesExportJob::WavFilesExportJob(engine::Edit& editToExport, const juce::URL& targetFolder,
                                     const ExportOption& exportOption)
    : IExportJobBase("WavFiles Export Job", editToExport.engine), edit(&editToExport), targetUrl(targetFolder),
      option(exportOption)
{
}

WavFilesExportJob::~WavFilesExportJob() = default;

void WavFilesExportJob::prepare()
{
    if (const auto made = prepareWorkingFolder(); made.failed())
        return fail("Failed to create the export directory");

    const auto tracks = EditHelper::getTracksForWavFilesExport(*edit);
    if (tracks.isEmpty())
        return fail("There's no tracks to export.");

    juce::StringArray names;
    for (const auto& exported : tracks)
        names.add(exported.track->getName());
    // The lists made here run parallel to tracks: one index picks the track, its render name and
    // its destination, so none of them may be filtered or reordered alone.
    const auto renderNames = makeDistinctFileNames(names, ".wav");
    const auto destinations = getWavFilesExportPaths(edit->editFileRetriever(), names, targetUrl);

    for (int index = 0; index < tracks.size(); ++index)
    {
        auto entry = std::make_unique<TrackExportInfo>();
        entry->track = tracks[index].track.get();
        entry->length = getLatestClipEnd(*entry->track);
        entry->file = exportDirectory.getChildFile(renderNames[index]);
        entry->destination = destinations[index];
        entry->numChannels = tracks[index].numChannels;
        trackExportInfos.push_back(std::move(entry));
    }
    setStatus(exportRendering);
}

// Averages the chosen progress field, weighted by track length. With lengths 30 and 10 at 1.0 and
// 0.5 it gives (30 + 5) / 40 = 0.875. Totals below 1 are divided by 1, so empty tracks cannot
// cause a division by zero.
double WavFilesExportJob::getWeightedProgress(std::atomic<double> TrackExportInfo::*progress) const
{
    double weighted = 0.0, total = 0.0;
    for (const auto& entry : trackExportInfos)
    {
        weighted += entry->length * ((*entry).*progress);
        total += entry->length;
    }
    return weighted / juce::jmax(1.0, total);
}

// Rendering fills the first 90 % and copying the rest: 0.875 rendered shows as 0.7875, and half
// copied as 0.95.
float WavFilesExportJob::getStageProgress(int32_t status)
{
    switch (status)
    {
        case exportRendering:
            return (float) (0.9 * getWeightedProgress(&TrackExportInfo::renderProgress));
        case exportSecondStage:
        case exportCopying:
        case exportCopied:
            return (float) (0.9 + 0.1 * getWeightedProgress(&TrackExportInfo::copyProgress));
        default:
            return 0.0f;
    }
}

void WavFilesExportJob::onRunJob()
{
    // Declared before the first return, so the working folder is removed after success, failure
    // and a stop alike.
    ScopeExit cleanUp{[this] { runCleanUp([this] { deleteWorkingFolder(); }); }};

    if (!renderTracks())
        return;
    setStatus(exportSecondStage);
    if (stopIfAsked() || !createTargetFolder() || !copyWavFiles())
        return;
    setStatus(exportCopied);
    setStatus(exportDone);
}

bool WavFilesExportJob::renderTracks()
{
    for (auto& entry : trackExportInfos)
    {
        const auto start = [this, &entry] {
            return renderTrackAsWav(*edit, entry->file, entry->track, option.sampleRate, option.bitDepth,
                                    entry->numChannels == 2);
        };
        // The first track that fails or is stopped ends the whole export, before anything is
        // written to the target.
        if (!renderInput(start, entry->renderProgress, entry->length))
            return false;
    }
    return true;
}

bool WavFilesExportJob::createTargetFolder()
{
    if (!targetUrl.isLocalFile())
        return true; // each destination then fails with its own name
    const auto folder = targetUrl.getLocalFile();
    if (folder.getFullPathName().isNotEmpty() && folder.exists())
        return true;
    if (const auto made = folder.createDirectory(); made.failed())
    {
        fail("Failed to create the target directory: ", made.getErrorMessage());
        return false;
    }
    return true;
}

bool WavFilesExportJob::copyWavFiles()
{
    // Collects the finished copies until the loop is over. A failure on the third track returns
    // before commitAll, so the first two have not taken their final names either.
    std::vector<std::unique_ptr<StagedTargetFile>> staged;
    for (auto& entry : trackExportInfos)
    {
        const auto destinationName = entry->destination.getFileName();
        if (!entry->destination.isLocalFile())
        {
            fail("Failed to write to a dest file: ", destinationName);
            return false;
        }
        staged.push_back(std::make_unique<StagedTargetFile>(entry->destination.getLocalFile()));
        switch (staged.back()->copyFrom(entry->file, [&entry](double value) { entry->copyProgress = value; }))
        {
            case StagedTargetFile::Outcome::sourceUnreadable:
            case StagedTargetFile::Outcome::readFailed:
                fail("Failed to read from a src file: ", entry->file.getFullPathName());
                return false;
            case StagedTargetFile::Outcome::targetUnwritable:
            case StagedTargetFile::Outcome::writeFailed:
                fail("Failed to write to a dest file: ", staged.back()->getTarget().getFileName());
                return false;
            case StagedTargetFile::Outcome::copied:
                break;
        }
    }

    // A null result means that every file took its name; otherwise it points to the one that was
    // refused, which staged still owns while the message is built.
    if (const auto* refused = StagedTargetFile::commitAll(staged))
    {
        fail("Failed to delete the previous file:", "\n" + refused->getTarget().getFileName());
        return false;
    }
    return true;
}

} // namespace Orvantis
