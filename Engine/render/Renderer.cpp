/*
 * Renders an edit snapshot to an audio file in one blocking call. The parameters are checked
 * first, then a graph fills one batch at a time, which is folded down if mono is wanted and handed
 * to the writer. Every outcome is a juce::Result, and the cancel, write and size failures all meet
 * in one clean-up at the end that removes the file.
 */
#include "Engine/render/Renderer.h"

#include "Engine/graph/EditGraph.h"
#include <algorithm>

namespace engine
{

namespace
{
std::unique_ptr<juce::AudioFormatWriter> createWriter(const Renderer::Parameters& p, int numChannels)
{
    auto stream = std::make_unique<juce::FileOutputStream>(p.destFile);

    if (stream->failedToOpen())
        return nullptr;

    // The writer owns the stream only if it was created, so the stream is released from its
    // unique_ptr only then; after a failure it is still deleted here.
    std::unique_ptr<juce::AudioFormatWriter> writer(p.audioFormat->createWriterFor(
        stream.get(), Renderer::getOutputSampleRate(p), (unsigned int) numChannels, p.bitDepthForRender, {}, 0));

    if (writer != nullptr)
        stream.release();

    return writer;
}

juce::Result checkParameters(const Renderer::Parameters& p)
{
    if (p.audioFormat == nullptr)
        return juce::Result::fail("No audio format to render with");

    if (Renderer::getOutputSampleRate(p) < 1.0)
        return juce::Result::fail("Bad sample rate");

    if (p.bitDepthForRender != 16 && p.bitDepthForRender != 24 && p.bitDepthForRender != 32)
        return juce::Result::fail("Bad bit depth");

    if (Renderer::getNumOutputFrames(p) <= 0)
        return juce::Result::fail("Nothing to render");

    if (p.destFile == juce::File())
        return juce::Result::fail("No destination file");

    return juce::Result::ok();
}

void foldDownToMono(juce::AudioBuffer<float>& block, int numSamples)
{
    // The mix is written over channel 0, the only one a mono writer reads: 0.8 and 0.4 become 0.6.
    auto* left = block.getWritePointer(0);
    auto* right = block.getReadPointer(1);

    for (int i = 0; i < numSamples; ++i)
        left[i] = 0.5f * (left[i] + right[i]);
}
} // namespace

juce::int64 Renderer::getNumOutputFrames(const Parameters& p)
{
    // Rounds to the nearest frame, so 0.00001 s at 44100 Hz is 0.441 and gives 0 frames, which
    // checkParameters rejects.
    return std::llround(p.time.getLength() * getOutputSampleRate(p));
}

juce::Result Renderer::render(const Parameters& p, EditSnapshot::Ptr snapshot, Engine& engine,
                              const std::function<bool()>& shouldStop, std::atomic<float>& progress)
{
    progress = 0.0f;

    if (auto checked = checkParameters(p); checked.failed())
    {
        p.destFile.deleteFile();
        return checked;
    }

    // FileOutputStream appends to an existing file, so an old one must go before the writer opens
    // it.
    p.destFile.deleteFile();
    auto numChannels = p.mustRenderInMono ? 1 : 2;
    auto writer = createWriter(p, numChannels);

    if (writer == nullptr)
    {
        p.destFile.deleteFile();
        return juce::Result::fail("Cannot write " + p.destFile.getFullPathName());
    }

    auto rate = getOutputSampleRate(p);
    EditGraph graph(std::move(snapshot), EditGraph::directReaders(engine));
    graph.prepare(rate, blockSize, p.time.getStart());
    ParallelChains workers(ParallelChains::chooseNumWorkers(graph.getNumTracks()));

    // Two channels even for a mono file, because the fold-down reads both.
    juce::AudioBuffer<float> block(2, graph.maximumRenderBatch());
    auto totalFrames = getNumOutputFrames(p);
    auto result = juce::Result::ok();

    for (juce::int64 done = 0; done < totalFrames && result.wasOk();)
    {
        if (shouldStop())
        {
            result = juce::Result::fail("Render cancelled");
            break;
        }

        // The last batch takes what is left: with batches of 4096, 44100 frames need ten full ones
        // and one of 3140. A stop request is noticed only between batches.
        auto numSamples = (int) std::min<juce::int64>(graph.maximumRenderBatch(), totalFrames - done);
        graph.renderBlocks(block, numSamples, p.time.getStart(), done, &workers);

        if (numChannels == 1)
            foldDownToMono(block, numSamples);

        if (!writer->writeFromFloatArrays(block.getArrayOfReadPointers(), numChannels, numSamples))
            result = juce::Result::fail("Cannot write " + p.destFile.getFullPathName());

        done += numSamples;
        progress = (float) ((double) done / (double) totalFrames);
    }

    graph.release();
    writer.reset();

    // The writer only flushes when it closes, so a full disk shows as a short file.
    auto dataBytes = totalFrames * numChannels * (p.bitDepthForRender / 8);

    // The expected size counts sample data alone, and the header comes on top: one second of
    // 24-bit stereo at 44100 Hz needs at least 264600 bytes. The writer must be closed before
    // this.
    if (result.wasOk() && p.destFile.getSize() < dataBytes)
        result = juce::Result::fail("Cannot write " + p.destFile.getFullPathName());

    if (result.failed())
    {
        p.destFile.deleteFile();
        progress = 0.0f;
    }

    return result;
}

} // namespace engine
