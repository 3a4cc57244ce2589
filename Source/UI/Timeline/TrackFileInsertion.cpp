#include "UI/Timeline/TrackFileInsertion.h"

#include "Core/FileUtilities.h"
#include "Core/IDs.h"
#include "Edit/EditHelper.h"
#include "UI/Common/DialogService.h"

namespace Orvantis
{

namespace
{
bool isStereo(const engine::Track& track)
{
    return track.state.getProperty(IDs::stereo, false);
}

// The track that the file at `placeIndex` lands on: the drop track, then those below it.
engine::AudioTrack* getTargetTrack(engine::AudioTrack& dropTrack, int placeIndex)
{
    return dynamic_cast<engine::AudioTrack*>(placeIndex == 0 ? &dropTrack
                                                             : dropTrack.getSiblingTrack(placeIndex, true));
}
} // namespace

void insertFilesToTrack(engine::Edit& edit, engine::SelectionManager& selectionManager, engine::AudioTrack* track,
                        const juce::StringArray& files, double time, DialogService& dialogs)
{
    if (track == nullptr)
        return;

    auto& engine = edit.engine;
    auto& formats = engine.getAudioFileFormatManager();

    struct Placement
    {
        juce::File source;
        engine::AudioTrack* target;
    };

    // Each file's track is known before anything is copied, so the mono check is made against
    // the track it lands on, and files without a track are never copied.
    juce::Array<Placement> placements;

    for (const auto& path : files)
    {
        const juce::File source(path);

        if (!isAudioFile(formats, source, true))
            continue;

        auto* target = getTargetTrack(*track, placements.size());

        if (target == nullptr)
            break;

        if (!isStereo(*target) && engine::AudioFile(engine, source).getNumChannels() > 1)
        {
            dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {},
                                TRANS("Stereo files cannot be inserted / pasted into Mono tracks."));
            return;
        }

        placements.add({source, target});
    }

    const auto podcast = engine::SourceFileReference::getProjectFolder(edit).getChildFile("Podcast");
    selectionManager.deselectAll();

    for (const auto& placement : placements)
    {
        const auto written = copyFilesToProjectDirectory(
            formats, podcast, {CopyFileInfo{placement.source, isStereo(*placement.target) ? 2 : 1}},
            DirectoryType::PODCAST);

        if (written.isEmpty())
            continue;

        const auto file = written.getFirst();
        const engine::AudioFile audioFile(engine, file);
        auto clip = audioFile.isValid()
                        ? placement.target->insertWaveClip(file.getFileNameWithoutExtension(), file,
                                                           {{time, time + audioFile.getLength()}, 0.0}, false)
                        : nullptr;

        // What the engine cannot read ends the drop: the clips placed so far stay, selected, and
        // overwrite nothing, so nothing under them is lost for a drop that failed half-way.
        if (clip == nullptr)
        {
            file.deleteFile();
            return;
        }

        selectionManager.addToSelection(clip.get());
    }

    EditHelper::deleteClipsBySelectedSelectedClips(edit, selectionManager);
}

} // namespace Orvantis
