/*
 * Builds a throwaway multitrack edit on disk and in memory for benchmarks. The constructor writes
 * one noise file per track into a temporary folder, then creates the edit and lays clips over
 * those files, so the sources must exist before any clip is inserted. The edit's path resolver
 * uses this object's folder, and the destructor drops the edit before deleting that folder.
 */
#include "BenchEdit.h"

#include "Support/SpeechLikeNoise.h"

#include <iostream>

namespace halden::bench
{

juce::File BenchEdit::writeSpeechLikeSource(const juce::File& file, double seconds, juce::int64 seed)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer(
        wav.createWriterFor(new juce::FileOutputStream(file), BenchEdit::sourceRate, 1, 24, {}, 0));
    halden::test::SpeechLikeNoise noise(BenchEdit::sourceRate, seed);
    juce::AudioBuffer<float> block(1, 48000);
    // Counted in frames, any fraction dropped: 1.5 s gives 72000, written as one block of 48000
    // and one of 24000.
    auto remaining = (juce::int64)(seconds * BenchEdit::sourceRate);

    while (remaining > 0)
    {
        auto count = (int) std::min<juce::int64>(block.getNumSamples(), remaining);
        noise.fill(block.getWritePointer(0), count, 0.5f);
        writer->writeFromAudioSampleBuffer(block, 0, count);
        remaining -= count;
    }

    // The writer is destroyed on return, which completes the WAV header, so the caller gets a
    // finished file.
    return file;
}

BenchEdit::BenchEdit(int numTracks, double sourceSeconds, int clipsPerTrack)
{
    folder.createDirectory();
    std::cout << "Writing " << numTracks << " sources of " << sourceSeconds << " s into " << folder.getFullPathName()
              << std::endl;

    for (int i = 0; i < numTracks; ++i)
        sources.add(
            writeSpeechLikeSource(folder.getChildFile("source" + juce::String(i) + ".wav"), sourceSeconds, i + 1));

    // An edit inside a project tree, as the export jobs expect.
    juce::ValueTree project(engine::IDs::PROJECT);
    project.appendChild(engine::createEmptyEdit(engine), nullptr);
    auto projectFile = folder.getChildFile("Bench.vmq");
    edit = std::make_shared<engine::Edit>(
        engine::Edit::Options{engine, project.getChildWithName(engine::IDs::EDIT), engine::ProjectItemID(1, 0),
                              engine::Edit::forEditing, nullptr, 0, [projectFile] { return projectFile; },
                              [this](const juce::String& path) { return folder.getChildFile(path); }});
    // Must precede the loop below, which indexes a track for every t.
    edit->ensureNumberOfAudioTracks(numTracks);
    auto tracks = engine::getAudioTracks(*edit);

    for (int t = 0; t < numTracks; ++t)
        for (int c = 0; c < clipsPerTrack; ++c)
        {
            // Clips lie end to end: with 600 s sources, clip 2 starts at 1200 s.
            auto start = c * sourceSeconds;
            tracks[t]->insertWaveClip("clip", sources[(t + c) % numTracks], {{start, start + sourceSeconds}, 0.0},
                                      false);
        }
}

BenchEdit::~BenchEdit()
{
    edit.reset();
    folder.deleteRecursively();
}

} // namespace halden::bench
