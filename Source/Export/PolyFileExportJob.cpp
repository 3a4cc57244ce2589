/*
 * Exports an edit in three stages, one after the other: the tracks and the mix are rendered to
 * separate WAV files, these are joined into poly file fragments, and the fragments are copied to
 * the target. prepare() has to run first, as it fills the entries, markers and folders the stages
 * read. A stage that returns false ends the chain, and the clean-up follows on each way out. The
 * stages report through atomics, from which getStageProgress() forms one value: 0.8 for rendering,
 * 0.1 for joining and 0.1 for copying.
 */
#include "Export/PolyFileExportJob.h"

#include "Core/ScopeExit.h"
#include "Edit/EditHelper.h"
#include "Export/PolyFileWriter.h"
#include "Export/StagedTargetFile.h"
#include "MIDI/MarluneManager.h"

namespace Orvantis
{

namespace
{
constexpr int renderSampleRate = 48000;
constexpr int renderBitDepth = 24;
// How many fragment names, counted from the first, are searched for leftovers of an earlier
// export.
constexpr int staleFragmentNames = 99;


// Without a marker track the list stays empty, and the header then leaves out its cue and label
// chunks.
std::vector<PolyFileMarker> getMarkers(const engine::Edit& edit)
{
    std::vector<PolyFileMarker> markers;
    if (auto* markerTrack = edit.getMarkerTrack())
        for (auto* clip : markerTrack->getClips())
            markers.push_back({clip->getPosition().getStart(), clip->getName()});
    return markers;
}
} // namespace

PolyFileExportJob::PolyFileExportJob(engine::Edit& editToExport, const juce::URL& target,
                                     const ExportOption& exportOption, MarluneManager* deviceManager)
    : IExportJobBase("PolyFile Export Job", editToExport.engine), edit(&editToExport), targetUrl(target),
      option(exportOption), device(deviceManager)
{
}

PolyFileExportJob::~PolyFileExportJob() = default;

juce::String PolyFileExportJob::getBaseName() const
{
    return juce::File::createLegalFileName(targetUrl.getLocalFile().getFileNameWithoutExtension());
}

void PolyFileExportJob::addTrackEntry(engine::AudioTrack* track, double length, int numChannels)
{
    // Entries are held by pointer because their atomic progress can be neither copied nor moved
    // when the vector grows.
    auto entry = std::make_unique<TrackExportInfo>();
    entry->track = track;
    entry->length = length;
    entry->numChannels = numChannels;
    // The number is the count of entries so far, so the entry has to be added after its name is
    // made: "show.wav" gives show0.wav, show1.wav and so on, without clashes.
    entry->file = exportDirectory.getChildFile(getBaseName() + juce::String((int) trackExportInfos.size()) + ".wav");
    trackExportInfos.push_back(std::move(entry));
}

void PolyFileExportJob::prepare()
{
    // Comes first because the entries and the postprocess folder take their paths from the working
    // folder.
    if (const auto made = prepareWorkingFolder(); made.failed())
        return failPreparation("Failed to create the export directory");
    if (edit->getLength() <= 0.0)
        return failPreparation("There's no data to export");

    const auto model = ExportOption::getProductIndex(option.polyFileFormat);
    for (const auto& exported : EditHelper::getTracksForPolyFileExport(*edit, model))
        addTrackEntry(exported.track.get(), getLatestClipEnd(*exported.track), exported.numChannels);
    // A null track marks the mix. It is added last, which puts its two channels after those of the
    // tracks: two stereo tracks and the mix make six channels, the mix being the fifth and sixth.
    addTrackEntry(nullptr, edit->getLength(), 2);
    markers = getMarkers(*edit);

    postprocessDirectory = exportDirectory.getChildFile(getBaseName() + "_postprocess");
    if (postprocessDirectory.createDirectory().failed())
        return failPreparation("Failed to create the postprocess directory");
    setStatus(exportRendering);
}

void PolyFileExportJob::failPreparation(const char* text)
{
    fail(text);
    // The job will not run, so its clean-up will not give the card back; that call blocks, so it
    // goes to a pool thread.
    if (device != nullptr)
        edit->engine.getBackgroundJobManager().pool.addJob([manager = device] {
            // The lambda holds the manager's pointer and not the job, which may be destroyed
            // before the pool gets here. The manager has to outlive the queued call.
            if (manager->getConnectedProductIndex() != -1 && manager->getLastSDStatus() != SD_STATUS_IDLE)
                manager->setAndWaitForSDStatusToIdle(0);
        });
}

float PolyFileExportJob::getStageProgress(int32_t status)
{
    switch (status)
    {
        case exportRendering:
        {
            // Longer renders weigh more: a finished track of 60 s and a mix of 120 s at one half
            // give 0.8 * (60 + 60) / 180, about 0.53. The lower bound of 1.0 prevents a division
            // by zero.
            double weighted = 0.0, total = 0.0;
            for (const auto& entry : trackExportInfos)
            {
                weighted += entry->length * entry->renderProgress;
                total += entry->length;
            }
            return (float) (0.8 * weighted / juce::jmax(1.0, total));
        }
        case exportSecondStage:
            return (float) (0.8 + 0.1 * prepareProgress);
        case exportCopying:
        case exportCopied:
        {
            double weighted = 0.0, total = 0.0;
            // The list is null until the joining stage publishes it; the progress is then a plain
            // 0.9.
            if (const auto fragments = getFragments())
                for (const auto& fragment : *fragments)
                {
                    weighted += (double) fragment->numSamples * fragment->copyProgress;
                    total += (double) fragment->numSamples;
                }
            return (float) (0.9 + 0.1 * weighted / juce::jmax(1.0, total));
        }
        default:
            return 0.0f;
    }
}

void PolyFileExportJob::onRunJob()
{
    // Declared before the stages so that it runs after them, whichever of them fails or throws.
    // The renders and fragments live in the working folder, so that may go only when the copying
    // is over.
    ScopeExit cleanUp{[this] {
        runCleanUp([this] {
            trackExportInfos.clear();
            handCardBack();
            deleteWorkingFolder();
        });
    }};

    if (renderInputs() && prepareBWFFiles() && copyBWFFiles())
        setStatus(exportDone);
}

bool PolyFileExportJob::renderInputs()
{
    for (auto& entry : trackExportInfos)
    {
        // Wrapped in a lambda so that renderInput() decides when the render starts. The captured
        // entry stays valid because the vector does not change during the stages.
        const auto start = [this, &entry] {
            if (entry->track == nullptr)
                return renderAllTracksAs2MixWav(*edit, entry->file, renderSampleRate, renderBitDepth);
            return renderTrackAsWav(*edit, entry->file, entry->track, renderSampleRate, renderBitDepth,
                                    entry->numChannels == 2);
        };
        if (!renderInput(start, entry->renderProgress, entry->length))
            return false;
    }
    return true;
}

bool PolyFileExportJob::prepareBWFFiles()
{
    setStatus(exportSecondStage);

    std::vector<PolyFileWriter::Input> inputs;
    // The order of the entries becomes the channel order of the poly file.
    for (const auto& entry : trackExportInfos)
        inputs.push_back({entry->file, entry->numChannels});
    PolyFileWriter writer(std::move(inputs), markers);
    writer.setBytesPerFragment(bytesPerFragment);

    const auto target = postprocessDirectory.getChildFile(postprocessDirectory.getFileName() + ".wav");
    auto outcome = writer.write(target, [this] { return shouldExit(); },
                                [this](double value) { prepareProgress = value; });
    switch (outcome.status)
    {
        case PolyFileWriter::Outcome::cancelled:
            setStatus(exportCancelled);
            return false;
        case PolyFileWriter::Outcome::failed:
            syncStatus.advance(exportFailed, outcome.errorMessage);
            return false;
        case PolyFileWriter::Outcome::written:
            break;
    }
    // The writer can succeed without producing a fragment; that counts as a failure, so the
    // copying stage has at least one file.
    if (outcome.fragments.empty())
    {
        fail("There's no data to export");
        return false;
    }

    auto fragments = std::make_shared<FragmentList>();
    for (const auto& written : outcome.fragments)
    {
        auto fragment = std::make_unique<BWFFileFragmentInfo>();
        fragment->file = written.file;
        fragment->numSamples = written.numFrames;
        fragments->push_back(std::move(fragment));
    }
    prepareProgress = 1.0;
    // The list is published complete and before the status changes, so a progress call that sees
    // exportCopying finds it. From here on only the copyProgress values change.
    std::atomic_store(&fragmentInfos, fragments);
    setStatus(exportCopying);
    return true;
}

bool PolyFileExportJob::copyBWFFiles()
{
    const auto fragments = getFragments();
    if (!targetUrl.isLocalFile())
    {
        fail("Failed to open the target file: ", targetUrl.toString(false));
        return false;
    }

    // Every fragment is staged beside its final name before any earlier file is touched.
    const auto targets = getPolyFileFragmentPaths(targetUrl, (int) fragments->size());
    // Holds all staged copies until the commit. A return from inside the loop comes before
    // deleteStaleFiles() and commitAll(), so the files of an earlier export are still in place.
    std::vector<std::unique_ptr<StagedTargetFile>> staged;
    for (size_t index = 0; index < fragments->size(); ++index)
    {
        auto& fragment = *(*fragments)[index];
        staged.push_back(std::make_unique<StagedTargetFile>(targets[(int) index].getLocalFile()));
        const auto copied =
            staged.back()->copyFrom(fragment.file, [&fragment](double value) { fragment.copyProgress = value; });
        if (copied == StagedTargetFile::Outcome::sourceUnreadable)
        {
            fail("Failed to open a temporary file.");
            return false;
        }
        if (copied != StagedTargetFile::Outcome::copied)
        {
            syncStatus.advance(exportFailed, getCopyFailureText(staged.back()->getTarget(), fragment.file.getSize()));
            return false;
        }
    }

    // Runs only after each fragment has been staged. The names about to be taken are left out
    // here, as the commit deals with them.
    deleteStaleFiles((int) fragments->size());
    // A null return means that all files were committed.
    if (StagedTargetFile::commitAll(staged) != nullptr)
    {
        fail("Failed to copy temporary data to the target path");
        return false;
    }
    setStatus(exportCopied);
    return true;
}

bool PolyFileExportJob::isOnTheCard(const juce::File& file) const
{
    if (device == nullptr)
        return false;
    // Without a local storage root no path counts as being on the card, and the general failure
    // text is used.
    const auto root = device->getStorageRootUrl();
    return root.isLocalFile() && file.isAChildOf(root.getLocalFile());
}

juce::String PolyFileExportJob::getCopyFailureText(const juce::File& target, juce::int64 fragmentLength) const
{
    if (isOnTheCard(target))
    {
        const auto capacity = device->getSDCapacity(), used = device->getSDUsedSize();
        // If the used size reaches or exceeds the capacity, the free space is 0 and not the
        // outcome of a subtraction below zero.
        const auto freeSpace = capacity > used ? capacity - used : 0;
        if ((uint64_t) fragmentLength > freeSpace)
            return juce::translate("There is not enough SD capacity.");
    }
    return juce::translate("Failed to copy temporary data to the target path");
}

void PolyFileExportJob::deleteStaleFiles(int numFragments) const
{
    // Fragments of an earlier, longer export and a file of the target's own name go; a folder of
    // such a name is none of ours and stays.
    const auto names = getPolyFileFragmentPaths(targetUrl, staleFragmentNames);
    // Indexes start at 0 and file numbers at 1: after an export of 3 fragments the search begins
    // at index 3, which is "show_04.wav".
    for (int index = numFragments; index < names.size(); ++index)
        if (const auto file = names[index].getLocalFile(); file.existsAsFile())
            file.deleteFile();
    if (const auto own = targetUrl.getLocalFile(); own.existsAsFile())
        own.deleteFile();
}

void PolyFileExportJob::handCardBack() const
{
    // An index of -1 means that no device is connected. The call blocks until the card is idle, so
    // it is skipped when the card already is.
    if (device != nullptr && device->getConnectedProductIndex() != -1 && device->getLastSDStatus() != SD_STATUS_IDLE)
        device->setAndWaitForSDStatusToIdle(0);
}

std::shared_ptr<PolyFileExportJob::FragmentList> PolyFileExportJob::getFragments() const
{
    // Pairs with the atomic store in prepareBWFFiles(). The returned pointer keeps the list alive
    // for as long as the caller holds it.
    return std::atomic_load(&fragmentInfos);
}

} // namespace Orvantis
