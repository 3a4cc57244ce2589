#pragma once

#include "Export/ExportOption.h"
#include "Export/IExportJobBase.h"

#include <memory>
#include <vector>

namespace Orvantis
{

/** Exports every audio track that holds clips as a WAV file of its own into the folder the user
    chose, named after the project and the track ("Show - Mic1.wav").

    On the pool it renders the tracks one after the other at the option's rate and depth (1),
    then copies them into the folder (2, then 4 and 5). Track names become legal file names that
    stay inside the folder, and tracks of the same name get distinct files. Every file is written
    beside its final name and all of them take their names only once all are complete, so a
    failed export replaces nothing. The working folder goes in every case.
*/
class WavFilesExportJob : public IExportJobBase
{
public:
    struct TrackExportInfo
    {
        engine::AudioTrack* track = nullptr;
        double length = 0.0; // the track's latest clip end: its weight in the progress
        juce::File file;     // the render, in the working folder
        juce::URL destination;
        std::atomic<double> renderProgress{0.0};
        std::atomic<double> copyProgress{0.0};
        int numChannels = 2;
    };

    WavFilesExportJob(engine::Edit&, const juce::URL& targetFolder, const ExportOption&);
    ~WavFilesExportJob() override;

    /** The factory's steps; leaves status 1, or 7 with its text. */
    void prepare();

    const std::vector<std::unique_ptr<TrackExportInfo>>& getTrackExportInfos() const { return trackExportInfos; }

protected:
    void onRunJob() override;
    float getStageProgress(int32_t status) override;

private:
    bool renderTracks();
    bool createTargetFolder();
    bool copyWavFiles();
    double getWeightedProgress(std::atomic<double> TrackExportInfo::*progress) const;

    engine::Edit* const edit;
    const juce::URL targetUrl;
    const ExportOption option;
    std::vector<std::unique_ptr<TrackExportInfo>> trackExportInfos;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WavFilesExportJob)
};

} // namespace Orvantis
