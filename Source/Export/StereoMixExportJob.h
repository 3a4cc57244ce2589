#pragma once

#include "Export/ExportOption.h"
#include "Export/IExportJobBase.h"
#include "Export/RenderingJobListener.h"

namespace Orvantis
{

/** Exports the whole edit as one stereo file at the user's target: WAV, MP3 (through the engine's
    LAME format) or an MP4 video of one still picture and the mix.

    prepare() (the factory's part, message thread) names the temporary files in the working
    folder, chooses the formats, draws the MP4's picture, checks that the target can be written
    and starts the engine's render of the edit. On the pool the job waits for the render (1),
    post-processes (2: loudness normalisation and format conversion, then the video), copies the
    result to the target (3, 4) and ends with 5; a stop request ends it with 6, a failure with 7.
    The copy is written beside the target and replaces it only when complete, so an older file of
    that name survives every failure. The working folder goes in every case.
*/
class StereoMixExportJob : public IExportJobBase
{
public:
    StereoMixExportJob(engine::Edit&, const juce::URL& target, const ExportOption&);
    ~StereoMixExportJob() override;

    /** The factory's steps; leaves status 1, or 7 with its text and no render running. */
    void prepare();

    // What prepare() chose, for the export's callers and tests.
    const juce::File& getRenderedFile() const { return renderedFile; }
    const juce::File& getPostProcessedFile() const { return postProcessedFile; }
    int getEncoderQualityIndex() const { return encoderQualityIndex; }
    int getRenderBitDepth() const;
    const ExportOption& getOption() const { return option; }

    /** The MP3 encoder's quality option for a bit rate: 128, 192 and 256 kbit/s constant, else 0. */
    static int getEncoderQualityIndexFor(int mp3BitRate);

protected:
    void onRunJob() override;
    float getStageProgress(int32_t status) override; // -1 before the job is prepared

private:
    bool prepareFiles(const juce::String& name);
    bool waitForRenderToEnd();
    bool postProcess();
    bool writeVideo();
    void copyToTarget();
    void releaseRender();
    bool shouldStop() { return shouldExit(); }

    engine::Edit* const edit;
    const juce::URL targetUrl;
    juce::File renderedFile;
    bool needsPostProcess = false;
    juce::File postProcessedFile;
    juce::File videoFile;
    juce::AudioFormat* sourceFormat = nullptr;
    juce::AudioFormat* outputFormat = nullptr;
    int encoderQualityIndex = 0;
    ExportOption option;
    engine::RenderManager::Job::Ptr renderJob;
    std::atomic<double> renderProgress{0.0};
    std::atomic<double> postProcessProgress{0.0};
    std::atomic<double> videoProgress{0.0};
    std::atomic<double> copyProgress{0.0};
    RenderingJobListener renderListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StereoMixExportJob)
};

} // namespace Orvantis
