/*
 * Reads the plain figures and names that the size estimate and the path builder work on out of an
 * open edit, so that both of those run without the engine's types.
 */
#include "UI/Export/ExportEditFigures.h"
#include "Edit/EditHelper.h"
#include "Export/MixAndTrackRenders.h"

namespace Orvantis
{

EditExportFigures getEditExportFigures(const engine::Edit& edit)
{
    EditExportFigures figures;
    figures.length = edit.getLength();
    figures.numAudioTracks = engine::getAudioTracks(edit).size();
    // The loop in getWavFilesExportPaths() walks the same track list, so the figures and the file
    // names follow one order.
    for (const auto& exported : EditHelper::getTracksForWavFilesExport(edit))
        figures.tracksWithClips.push_back({getLatestClipEnd(*exported.track), exported.numChannels});
    return figures;
}

juce::int64 calculateEstimatedFileSize(const engine::Edit& edit, const ExportOption& option)
{
    return calculateEstimatedFileSize(getEditExportFigures(edit), option);
}

juce::Array<juce::URL> getWavFilesExportPaths(const engine::Edit& edit, const juce::URL& folder)
{
    juce::StringArray names;
    for (const auto& exported : EditHelper::getTracksForWavFilesExport(edit))
        names.add(exported.track->getName());
    return getWavFilesExportPaths(edit.editFileRetriever ? edit.editFileRetriever() : juce::File(), names, folder);
}

} // namespace Orvantis
