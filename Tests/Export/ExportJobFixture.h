#pragma once

#include "Export/ExportJobFactory.h"
#include "Support/ExportSignals.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** What a test saw of a job while it ran: each new status and each progress value, in order. */
struct ExportJobRun
{
    std::vector<int> statuses;
    std::vector<float> progress;
    int finalStatus = -1;
    juce::String errorMessage;
};

/** A small tmpfs mounted for one test (as root only), to run exports into a full or read-only disk. */
class ScopedTmpfs
{
public:
    ScopedTmpfs(const juce::File& mountPoint, int kilobytes, bool readOnly = false);
    ~ScopedTmpfs();
    bool isMounted() const { return mounted; }
    const juce::File& getFolder() const { return folder; }

private:
    juce::File folder;
    bool mounted = false;
    JUCE_DECLARE_NON_COPYABLE(ScopedTmpfs)
};

/** An engine with the MP3 encoder, an edit over a project "Show.vmq" in a private folder with
    twelve audio tracks, generated clips and markers, and a folder for the exports.
*/
class ExportJobTest : public ::testing::Test
{
public:
    ExportJobTest();
    ~ExportJobTest() override;

    engine::AudioTrack& audioTrack(int index) const;

    /** A clip of a generated WAV on a track, from `start` for `length` seconds. */
    void addClip(int trackIndex, const juce::String& name, double start, double length, const WavSpec& spec = {});
    void addMarker(double start, const juce::String& name);

    std::shared_ptr<Orvantis::IExportJobBase> create(const juce::File& target, const Orvantis::ExportOption&,
                                                    Orvantis::MarluneManager* device = nullptr);

    /** Adds the job to the engine's pool and runs the message loop until it has finished;
        `onPoll` sees it on every turn of the loop. */
    ExportJobRun run(Orvantis::IExportJobBase&, const std::function<void(Orvantis::IExportJobBase&)>& onPoll = {},
                     int timeoutMs = 180000);

    juce::File getWorkingFolder();

    /** The files directly in a folder, hidden ones included, by name. */
    static juce::StringArray listFolder(const juce::File&);

    static Orvantis::ExportOption stereoMix(Orvantis::ExportOption::StereoMixFormat, bool normalize);

    TestWavFiles wavs;
    TestEngine testEngine;
    juce::File projectFolder, projectFile;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;
    ExportTestFolder out;
};

/** Status codes seen never decrease and end in `finalStatus`; progress stays within 0..1 and never decreases. */
void expectOrderly(const ExportJobRun&, int finalStatus);

} // namespace halden::test
