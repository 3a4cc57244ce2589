/*
 * Drives thumbnail builder threads through a gate, to check that they share out files and parts,
 * drop loads that are given back and run below the audio thread. Readers made through the gate
 * stop before each block; the test waits until enough of them are inside, looks or withdraws a
 * request, then opens the gate for the rest of the test. The gate's counts are written by builder
 * threads and so sit under its lock, while finished thumbnails are heard through a listener as the
 * message loop runs. Expected levels are worked out again from the samples and compared byte for
 * byte. The gate must be open before a cache is destroyed.
 */
#include "Engine/Devices/SimulatedDeviceEngine.h"
#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include <Engine/thumbnails/ThumbnailBuilder.h>
#include <Engine/thumbnails/ThumbnailCache.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace halden::test
{

namespace
{
constexpr int timeoutMs = 60000;

// On Linux a nice value belongs to a thread, so asking with the thread's own id answers for the
// caller alone and not for the whole process. A higher number means a lower claim on the
// processor.
int niceOfThisThread()
{
    return ::getpriority(PRIO_PROCESS, (id_t)::syscall(SYS_gettid));
}

/** Where the builders' readers wait until the test lets them on, and what it saw of them. */
class Gate
{
public:
    // There is no way to shut the gate again: once open, later calls of pass() still count their
    // blocks but go straight through.
    void open()
    {
        const std::lock_guard<std::mutex> sl(lock);
        isOpen = true;
        changed.notify_all();
    }

    /** Called by a reader for each block it reads. */
    void pass(const juce::String& file)
    {
        // The count, the nice value and the high-water mark are all recorded before the wait, so
        // the test can read them while the builder is still held here.
        std::unique_lock<std::mutex> sl(lock);
        ++blocksRead[file];
        niceOfBuilders.insert(niceOfThisThread());
        maxInside = juce::jmax(maxInside, ++inside);
        // Two notifications are needed: this one tells a waiting test that a reader has come in,
        // the one after the wait that it has gone on.
        changed.notify_all();
        changed.wait(sl, [this] { return isOpen; });
        --inside;
        changed.notify_all();
    }

    // Counts a reader when it is destroyed, whether or not it read its file to the end, so a load
    // given up half way shows here too.
    void readerClosed(const juce::String& file)
    {
        const std::lock_guard<std::mutex> sl(lock);
        ++readersClosed[file];
        changed.notify_all();
    }

    /** Waits (generously) until the condition holds under the gate's lock. */
    bool waitUntil(const std::function<bool()>& condition)
    {
        // The condition runs with the lock held, so it may read the gate's fields directly but
        // must not call the gate's own methods, as the mutex is not recursive. The calling thread
        // blocks here and dispatches no messages meanwhile.
        std::unique_lock<std::mutex> sl(lock);
        return changed.wait_for(sl, std::chrono::milliseconds(timeoutMs), condition);
    }

    std::mutex lock;
    std::condition_variable changed;
    bool isOpen = false;
    int inside = 0, maxInside = 0;
    std::map<juce::String, int> blocksRead, readersClosed;
    std::set<int> niceOfBuilders;
};

/** A file's reader that passes the gate before every block it reads. */
class GatedReader : public juce::AudioFormatReader
{
public:
    // The base class gets no stream of its own because the wrapped reader keeps the real one.
    GatedReader(std::unique_ptr<juce::AudioFormatReader> r, Gate& g, juce::String name)
        : juce::AudioFormatReader(nullptr, "Gated"), source(std::move(r)), gate(g), fileName(std::move(name))
    {
        // Callers judge the format by these fields, so they must equal the source's. The floating
        // point flag matters most: it says whether the 32-bit words that readSamples() delivers
        // are floats or integers, and a wrong one would garble the levels.
        sampleRate = source->sampleRate;
        bitsPerSample = source->bitsPerSample;
        lengthInSamples = source->lengthInSamples;
        numChannels = source->numChannels;
        usesFloatingPointData = source->usesFloatingPointData;
    }

    ~GatedReader() override { gate.readerClosed(fileName); }

    bool readSamples(int* const* destChannels, int numDestChannels, int startOffsetInDestBuffer,
                     juce::int64 startSampleInFile, int numSamples) override
    {
        gate.pass(fileName);
        return source->readSamples(destChannels, numDestChannels, startOffsetInDestBuffer, startSampleInFile,
                                   numSamples);
    }

private:
    std::unique_ptr<juce::AudioFormatReader> source;
    Gate& gate;
    juce::String fileName;
};

/** What a cache announced, by key. */
struct Announcements : public engine::ThumbnailCache::Listener
{
    // Counting the calls reveals a thumbnail announced twice, which the last levels alone would
    // hide. The maps have no lock, so they rely on these calls arriving on the thread that runs
    // the message loop and reads them.
    void thumbnailReady(juce::int64 key, const std::shared_ptr<const engine::ThumbnailLevels>& levels) override
    {
        ++count[key];
        last[key] = levels;
    }

    std::map<juce::int64, int> count;
    std::map<juce::int64, std::shared_ptr<const engine::ThumbnailLevels>> last;
};

// The seed decides the samples, so files written with different seeds have different levels and a
// mix-up between two files shows up in the comparison.
WavSpec noise(int channels, double seconds, juce::int64 seed, int bits = 24)
{
    WavSpec spec;
    spec.bitsPerSample = bits;
    spec.numChannels = channels;
    spec.lengthSeconds = seconds;
    spec.signal = WavSpec::Signal::noise;
    spec.amplitude = 0.7f;
    spec.seed = seed;
    return spec;
}
} // namespace

/** A cache of its own over the test engine, with builders that read through a gate. */
class ThumbnailBuildersTest : public testing::Test
{
protected:
    ~ThumbnailBuildersTest() override
    {
        // Builders held at the gate are let on, or the cache would wait for them for ever.
        gate.open();
        cache.reset();
    }

    // With framesPerPart at 0 a file is built in one piece; a small number cuts it into parts that
    // several builders can take. The fixture's cache does not exist until this is called.
    void makeCache(int numThreads, bool gated = true, juce::int64 framesPerPart = 0)
    {
        if (!gated)
            gate.open();

        engine::ThumbnailCache::Seams seams;
        seams.numThreads = numThreads;
        seams.framesPerPart = framesPerPart;
        // Without a gate the builders read the files their own way.
        if (gated)
            seams.openReader = [this](const juce::File& f) -> std::unique_ptr<juce::AudioFormatReader>
            {
                // Runs on behalf of the builders, so it reaches the fixture through `this` for as
                // long as the cache lives. A file that cannot be opened gives null rather than a
                // gated reader around nothing.
                auto reader = getEngine().getAudioFileFormatManager().createCheckedReaderFor(f);
                return reader != nullptr ? std::make_unique<GatedReader>(std::move(reader), gate, f.getFileName())
                                         : nullptr;
            };

        cache = std::make_unique<engine::ThumbnailCache>(getEngine(), 64, std::move(seams));
        cache->addListener(&heard);
    }

    // Overridden where the cache must work for another engine; makeCache() and the level helpers
    // all ask here, so they agree on the engine.
    virtual engine::Engine& getEngine() { return testEngine.get(); }

    /** The levels as they are defined, worked out here in one plain pass: the extremes of every
        run of 512 frames of each channel, quantised as the framework's thumbnail does, a
        (min, max) pair per channel, channels interleaved. */
    std::vector<juce::int8> levelsOf(const juce::File& f)
    {
        auto reader = getEngine().getAudioFileFormatManager().createCheckedReaderFor(f);
        EXPECT_NE(reader, nullptr);
        const auto length = (int) reader->lengthInSamples, channels = (int) reader->numChannels;
        juce::AudioBuffer<float> audio(channels, length);
        reader->read(&audio, 0, length, 0, true, true);
        // Full scale maps to 127, so 0.7 becomes 88.9 and is rounded to 89, and -1.0 becomes -127.
        // The limits keep samples beyond full scale from wrapping round in 8 bits.
        const auto quantise = [](float v)
        { return (juce::int8) juce::jlimit(-128, 127, juce::roundToInt(v * 127.0f)); };
        std::vector<juce::int8> levels;

        for (int first = 0; first < length; first += 512)
            for (int channel = 0; channel < channels; ++channel)
            {
                // The last run may be short: 48000 frames make 93 full runs and one of 384 frames,
                // 94 in all.
                auto range = juce::FloatVectorOperations::findMinAndMax(audio.getReadPointer(channel, first),
                                                                        juce::jmin(512, length - first));
                auto low = quantise(range.getStart()), high = quantise(range.getEnd());
                // A pair never has equal ends. A silent run of (0, 0) becomes (0, 1), and (127,
                // 127) becomes (126, 127) because 127 has no room above it.
                if (low == high)
                    high == 127 ? --low : ++high;
                levels.push_back(low);
                levels.push_back(high);
            }

        // A length of whole runs ends with an empty one.
        if (length % 512 == 0)
            levels.resize(levels.size() + (size_t) channels * 2, 0);

        return levels;
    }

    void expectLevelsOfFile(const std::shared_ptr<const engine::ThumbnailLevels>& levels, const juce::File& f)
    {
        // A failed ASSERT leaves this helper only; the test that called it carries on with its
        // next line.
        ASSERT_NE(levels, nullptr) << f.getFileName();
        auto reader = getEngine().getAudioFileFormatManager().createCheckedReaderFor(f);
        EXPECT_EQ(levels->getNumChannels(), (int) reader->numChannels) << f.getFileName();
        EXPECT_EQ(levels->getTotalSamples(), reader->lengthInSamples) << f.getFileName();
        EXPECT_EQ(levels->getSampleRate(), reader->sampleRate) << f.getFileName();
        const auto& data = levels->getData();
        const auto* begin = static_cast<const juce::int8*>(data.getData()) + engine::ThumbnailBuilder::headerBytes;
        // Everything behind the header is compared as one vector, so a wrong number of levels
        // fails as surely as a wrong value.
        EXPECT_EQ(std::vector<juce::int8>(begin, begin + (data.getSize() - engine::ThumbnailBuilder::headerBytes)),
                  levelsOf(f))
            << f.getFileName();
    }

    bool heardOf(const juce::File& f) { return heard.count[cache->getKey(f)] > 0; }

    bool blocksReadIs(const juce::String& name, int count)
    {
        return gate.waitUntil([&] { return gate.blocksRead[name] == count; });
    }

    // Members are destroyed in reverse order, so the gate and the listener, which the cache and
    // its readers refer to, must stay declared before the cache.
    TestWavFiles wavs;
    TestEngine testEngine;
    Gate gate;
    Announcements heard;
    std::unique_ptr<engine::ThumbnailCache> cache;
};

struct Parts
{
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    const char* name;
    juce::int64 framesPerPart;
};

class ThumbnailPartsTest : public ThumbnailBuildersTest, public testing::WithParamInterface<Parts>
{
};

TEST_P(ThumbnailPartsTest, EachFileGetsTheExtremesOfEveryRunOfItsFrames)
{
    makeCache(3, false, GetParam().framesPerPart);
    // The lengths cover the edges at 48 kHz: 0.01 s is 480 frames, less than one run of 512, and
    // 20 s is 960000 frames, exactly 1875 runs, which calls for the empty run at the end. The
    // others finish inside a run.
    const juce::Array<juce::File> files{
        wavs.write("mono short.wav", noise(1, 1.0, 1)),         wavs.write("stereo.wav", noise(2, 20.0, 2)),
        wavs.write("mono odd length.wav", noise(1, 7.3, 3)),    wavs.write("mono long.wav", noise(1, 45.0, 4)),
        wavs.write("stereo odd length.wav", noise(2, 3.1, 5)),  wavs.write("mono tiny.wav", noise(1, 0.01, 6)),
        wavs.write("16-bit stereo.wav", noise(2, 11.7, 7, 16)), wavs.write("32-bit float.wav", noise(1, 9.0, 8, 32)),
        wavs.write("16-bit mono.wav", noise(1, 6.0, 9, 16))};

    for (auto& f : files)
        cache->request(f, true);

    ASSERT_TRUE(runMessageLoopUntil(
        [&] { return std::all_of(files.begin(), files.end(), [&](auto& f) { return heardOf(f); }); }, timeoutMs));

    for (auto& f : files)
    {
        expectLevelsOfFile(cache->find(cache->getKey(f)), f);
        EXPECT_EQ(heard.count[cache->getKey(f)], 1) << f.getFileName();
    }

    // A build is counted per file, not per part, so the number is the same for both parameters.
    EXPECT_EQ(cache->getNumBuilds(), files.size());
}

// A part of 1 frame is rounded up to one block of the builder (2.7 s at 48 kHz), so the 45 s
// file is read in 17 parts and the odd lengths end inside a part.
INSTANTIATE_TEST_SUITE_P(Thumbnails, ThumbnailPartsTest,
                         testing::Values(Parts{"InOnePiece", 0}, Parts{"InPartsOfOneBlock", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailBuildersTest, TheBuildersReadTheRestOfALongFileWhileItsBeginningIsRead)
{
    makeCache(3, true, 1);
    auto file = wavs.write("long take.wav", noise(1, 16.0, 7));
    cache->request(file, true);

    // Only one file was asked for, so three readers inside at once must all be reading it. At
    // about 2.7 s a part, its 16 s make six parts, enough to occupy all three builders.
    ASSERT_TRUE(gate.waitUntil([&] { return gate.inside == 3; })) << "three builders in one file at once";
    gate.open();
    ASSERT_TRUE(runMessageLoopUntil([&] { return heardOf(file); }, timeoutMs));
    expectLevelsOfFile(heard.last[cache->getKey(file)], file);
    EXPECT_EQ(gate.readersClosed["long take.wav"], 6) << "a reader for each of the six parts";
}

TEST_F(ThumbnailBuildersTest, SeveralFilesAreBuiltAtOnceUpToTheNumberOfBuilders)
{
    makeCache(3);
    juce::Array<juce::File> files;

    for (int i = 0; i < 5; ++i)
        files.add(wavs.write("take " + juce::String(i) + ".wav", noise(1, 6.0, i + 1)));

    for (auto& f : files)
        cache->request(f, true);

    // Three files are being read at the same moment: each builder holds one.
    ASSERT_TRUE(gate.waitUntil([&] { return gate.inside == 3; }));
    gate.open();

    ASSERT_TRUE(runMessageLoopUntil(
        [&] { return std::all_of(files.begin(), files.end(), [&](auto& f) { return heardOf(f); }); }, timeoutMs));
    // The high-water mark covers the time after the gate opened as well, when the two remaining
    // files were taken up, so a fourth reader at any moment would show.
    EXPECT_EQ(gate.maxInside, 3);

    for (auto& f : files)
        expectLevelsOfFile(heard.last[cache->getKey(f)], f);
}

TEST_F(ThumbnailBuildersTest, TheEnginesCacheHasABuilderPerCore)
{
    EXPECT_EQ(testEngine.get().getAudioFileManager().getThumbnailCache().getNumThreads(),
              juce::SystemStats::getNumCpus());
}

TEST_F(ThumbnailBuildersTest, ALoadNobodyWaitsForStopsAtItsNextBlockAndIsNotKept)
{
    makeCache(2);
    auto dropped = wavs.write("dropped.wav", noise(1, 20.0, 1));
    auto kept = wavs.write("kept.wav", noise(1, 20.0, 2));
    auto droppedTicket = cache->request(dropped, true);
    cache->request(kept, true);
    // Both loads must be held at their first block before one is withdrawn; otherwise the dropped
    // file might not have been started, or might have been read further.
    ASSERT_TRUE(gate.waitUntil([&] { return gate.inside == 2; }));

    // As when the edit that showed it closes: its thumbnail gives its request back.
    cache->withdraw(cache->getKey(dropped), droppedTicket);
    gate.open();

    ASSERT_TRUE(runMessageLoopUntil([&] { return heardOf(kept); }, timeoutMs));
    ASSERT_TRUE(gate.waitUntil([&] { return gate.readersClosed["dropped.wav"] == 1; }));
    // Checked after its reader has closed, when the count can no longer grow, and before the file
    // is requested again below, which adds more blocks.
    EXPECT_EQ(gate.blocksRead["dropped.wav"], 1) << "the 20 s file has eight blocks; only the first was read";
    EXPECT_EQ(cache->getNumBuilds(), 1);
    EXPECT_FALSE(cache->getEntryFile(cache->getKey(dropped)).existsAsFile());
    EXPECT_EQ(cache->find(cache->getKey(dropped)), nullptr);

    // Asked for again, it is built afresh and whole.
    cache->request(dropped, true);
    ASSERT_TRUE(runMessageLoopUntil([&] { return heardOf(dropped); }, timeoutMs));
    // Still one after two requests: the withdrawn load was never announced.
    EXPECT_EQ(heard.count[cache->getKey(dropped)], 1);
    expectLevelsOfFile(heard.last[cache->getKey(dropped)], dropped);
}

TEST_F(ThumbnailBuildersTest, ALoadGoesOnWhileAnotherStillWaitsForIt)
{
    makeCache(1);
    auto file = wavs.write("shared.wav", noise(2, 10.0, 3));
    auto first = cache->request(file, true);
    auto second = cache->request(file, true);
    EXPECT_EQ(first, second) << "one load for both";
    ASSERT_TRUE(gate.waitUntil([&] { return gate.inside == 1; }));

    // The ticket is the same for both requests, so giving it back once takes away one of two
    // waiting parties and the load must survive.
    cache->withdraw(cache->getKey(file), first);
    gate.open();

    ASSERT_TRUE(runMessageLoopUntil([&] { return heardOf(file); }, timeoutMs));
    expectLevelsOfFile(heard.last[cache->getKey(file)], file);
    EXPECT_TRUE(cache->getEntryFile(cache->getKey(file)).existsAsFile());
}

TEST_F(ThumbnailBuildersTest, AThumbnailGoneBeforeItsLoadEndsLeavesTheFileToTheNext)
{
    // The clip components of a closing edit take their thumbnails with them.
    auto file = wavs.write("closing.wav", noise(1, 20.0, 4));
    engine::Engine& e = testEngine.get();
    // Must outlive both thumbnails, which are given a reference to it.
    juce::Component owner;
    auto& engineCache = e.getAudioFileManager().getThumbnailCache();
    {
        engine::SmartThumbnail thumbnail(e, engine::AudioFile(e, file), owner, nullptr);
        EXPECT_FALSE(thumbnail.isFullyLoaded());
    }

    // Another thumbnail of the same file then loads it whole, as if the first had never asked.
    engine::SmartThumbnail again(e, engine::AudioFile(e, file), owner, nullptr);
    ASSERT_TRUE(runMessageLoopUntil([&] { return again.isFullyLoaded(); }, timeoutMs));
    expectLevelsOfFile(engineCache.find(engineCache.getKey(file)), file);
}

/** The same builders beside a sound card whose own thread plays and records. */
class ThumbnailBuildersBesideAudioTest : public ThumbnailBuildersTest, protected juce::AudioIODeviceCallback
{
protected:
    // The cache goes before the engine it builds for.
    ~ThumbnailBuildersBesideAudioTest() override
    {
        // This cannot be left to the base destructor: by the time that runs, `devices` and its
        // engine are already destroyed. The base then repeats both steps, which does nothing to an
        // open gate and an empty pointer.
        gate.open();
        cache.reset();
    }

    engine::Engine& getEngine() override { return devices.getEngine(); }

    void audioDeviceIOCallbackWithContext(const float* const*, int, float* const* outputs, int numOutputs,
                                          int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        // The callback has to fill the output buffers itself, since they may hold old data when it
        // is called.
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::clear(outputs[channel], numSamples);

        niceOfAudioThread = niceOfThisThread();
    }

    void audioDeviceAboutToStart(juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    static SimulatedDeviceSpec runningCard()
    {
        SimulatedDeviceSpec spec;
        spec.name = "Card";
        spec.clock = SimulatedDeviceSpec::Clock::realTime;
        return spec;
    }

    SimulatedDeviceEngine devices{{runningCard()}};
    // Starts at -100, which no thread can have because nice values run from -20 to 19, so any
    // other value proves that the audio callback has run. It is atomic because the audio thread
    // writes it while the test polls.
    std::atomic<int> niceOfAudioThread{-100};
};

TEST_F(ThumbnailBuildersBesideAudioTest, BuildersRunBelowTheAudioThread)
{
    ASSERT_NE(devices.open("Card"), nullptr);
    auto& deviceManager = devices.getDevices().deviceManager;
    deviceManager.addAudioCallback(this);
    // Without this wait the starting value of -100 could still be there at the end, and any
    // builder would seem to run below the audio thread.
    ASSERT_TRUE(runMessageLoopUntil([&] { return niceOfAudioThread.load() != -100; }, timeoutMs));

    makeCache(2);
    auto file = wavs.write("take.wav", noise(1, 6.0, 5));
    cache->request(file, true);
    ASSERT_TRUE(gate.waitUntil([&] { return gate.inside == 1; }));
    gate.open();
    ASSERT_TRUE(runMessageLoopUntil([&] { return heardOf(file); }, timeoutMs));
    deviceManager.removeAudioCallback(this);

    // One value for all blocks means the builder had its priority before its first read and kept
    // it.
    ASSERT_EQ(gate.niceOfBuilders.size(), 1u);
    EXPECT_GT(*gate.niceOfBuilders.begin(), niceOfAudioThread.load())
        << "a builder is served only when playback and recording have had their turn";
    EXPECT_GT(*gate.niceOfBuilders.begin(), niceOfThisThread());
}

} // namespace halden::test
