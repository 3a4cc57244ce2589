#pragma once

#include "Export/ExportOption.h"
#include "Export/ExportSizeAndPaths.h"
#include "Export/IExportJobBase.h"
#include "Export/PolyFileHeader.h"

#include <memory>
#include <vector>

namespace Orvantis
{

class MarluneManager;

/** Exports the edit as a poly file: the device model's tracks and the stereo mix in one 48 kHz,
    24-bit broadcast WAV recording with the edit's markers as cue points, written as numbered
    fragments ("show.wav" gives "show_01.wav", ...).

    On the pool it renders each track and then the mix, one engine render at a time (1), writes
    the fragments into the working folder (2), and copies them to the target (3, 4), which may lie
    in the folder "PODCAST" of the device's card: the export dialog takes the card for writing
    before the job starts, and the job gives it back (Idle) when it ends, whatever the outcome.
    The fragments are written beside their final names and take them only once all are complete;
    only then are the fragments of an earlier, longer export and a file of the target's own name
    deleted (regular files only), so a failed export leaves the earlier one as it was.
*/
class PolyFileExportJob : public IExportJobBase
{
public:
    /** One rendered input, in channel order: a track, or the mix (no track). */
    struct TrackExportInfo
    {
        engine::AudioTrack* track = nullptr;
        double length = 0.0; // the track's latest clip end, or the edit's length for the mix
        juce::File file;     // the render
        std::atomic<double> renderProgress{0.0};
        int numChannels = 2;
    };

    /** One written fragment, before and while it is copied. */
    struct BWFFileFragmentInfo
    {
        juce::File file;
        juce::int64 numSamples = 0;
        std::atomic<double> copyProgress{0.0};
    };

    using FragmentList = std::vector<std::unique_ptr<BWFFileFragmentInfo>>;

    /** `device` hands the card back at the end; null when there is no device link. */
    PolyFileExportJob(engine::Edit&, const juce::URL& target, const ExportOption&, MarluneManager* device);
    ~PolyFileExportJob() override;

    /** The factory's steps; leaves status 1, or 7 with its text (and then gives the card back on
        a pool thread, since the job will not run). */
    void prepare();

    const std::vector<std::unique_ptr<TrackExportInfo>>& getTrackExportInfos() const { return trackExportInfos; }

    /** Fragments hold at most this many sample bytes; tests use a small limit. */
    void setBytesPerFragment(juce::int64 bytes) { bytesPerFragment = bytes; }

protected:
    void onRunJob() override;
    float getStageProgress(int32_t status) override;

private:
    juce::String getBaseName() const;
    void addTrackEntry(engine::AudioTrack*, double length, int numChannels);
    void failPreparation(const char* text);
    bool renderInputs();
    bool prepareBWFFiles();
    bool copyBWFFiles();
    bool isOnTheCard(const juce::File&) const;
    juce::String getCopyFailureText(const juce::File& target, juce::int64 fragmentLength) const;
    void deleteStaleFiles(int numFragments) const;
    void handCardBack() const;
    std::shared_ptr<FragmentList> getFragments() const;

    engine::Edit* const edit;
    const juce::URL targetUrl;
    const ExportOption option;
    MarluneManager* const device;
    std::vector<std::unique_ptr<TrackExportInfo>> trackExportInfos;
    std::vector<PolyFileMarker> markers; // read on the message thread when the job is prepared
    juce::File postprocessDirectory;
    std::shared_ptr<FragmentList> fragmentInfos; // published and read atomically
    std::atomic<double> prepareProgress{0.0};
    juce::int64 bytesPerFragment = polyFileBytesPerFragment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PolyFileExportJob)
};

} // namespace Orvantis
