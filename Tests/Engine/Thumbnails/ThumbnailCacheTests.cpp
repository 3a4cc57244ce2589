/*
 * Checks that built thumbnails are kept on disk, reused, rejected when they no longer fit, and
 * drawn like the framework's own. Several tests build a file's entry in one engine, replace that
 * engine and open the file in a new one over the same folder, so levels that appear without a
 * build must have come from disk. In between, the audio file may be changed or the entry damaged.
 * Pictures are compared column by column, with one pixel of tolerance. Thumbnails have to be gone
 * before the engine they were opened in is replaced. The last test checks the search for extremes
 * without any drawing.
 */
#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include <Engine/thumbnails/ThumbnailBuilder.h>
#include <Engine/thumbnails/ThumbnailCache.h>

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace halden::test
{

namespace
{
// Both drawings being compared use this size, so column x covers the same stretch of time in each.
constexpr int width = 400, height = 128;

/** Twenty seconds of stereo noise at 48 kHz, 24 bit: a whole number of thumbnail samples. */
WavSpec stereoNoise(double seconds = 20.0, juce::int64 seed = 1)
{
    WavSpec spec;
    spec.numChannels = 2;
    spec.lengthSeconds = seconds;
    spec.signal = WavSpec::Signal::noise;
    spec.amplitude = 0.8f;
    spec.seed = seed;
    return spec;
}

class Owner : public juce::Component
{
};

/** For each column, the rows of its topmost and bottommost drawn pixel; (-1, -1) when empty. */
std::vector<std::pair<int, int>> columnExtents(const juce::Image& image)
{
    std::vector<std::pair<int, int>> extents;

    for (int x = 0; x < image.getWidth(); ++x)
    {
        std::pair<int, int> extent{-1, -1};

        // Rows are visited downwards: the first solid pixel fixes the top and each later one moves
        // the bottom, so rows 30 to 90 give (30, 90). Pixels at half opacity or less, such as
        // faint smoothed edges, do not count.
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt(x, y).getAlpha() > 0x80)
                extent = {extent.first < 0 ? y : extent.first, y};

        extents.push_back(extent);
    }

    return extents;
}

template <typename Draw> juce::Image drawInto(Draw&& draw)
{
    // The image is cleared to transparent, so any opaque pixel found later was put there by the
    // drawing.
    juce::Image image(juce::Image::ARGB, width, height, true);
    juce::Graphics g(image);
    g.setColour(juce::Colours::white);
    draw(g);
    return image;
}

/** The framework's own thumbnail of the file, loaded its own way, as the engine drew before. */
juce::Image drawWithFrameworkLoader(engine::Engine& e, const juce::File& file, double start, double end, int channel)
{
    juce::AudioThumbnailCache cache(4);
    // Uses 512 frames to a level, as the cache's own levels do; a different figure would give
    // other extremes per column and spoil the comparison.
    juce::AudioThumbnail thumbnail(512, e.getAudioFileFormatManager().readFormats, cache);
    // The thumbnail takes ownership of the source and deletes it.
    thumbnail.setSource(new juce::FileInputSource(file));
    EXPECT_TRUE(runMessageLoopUntil([&] { return thumbnail.isFullyLoaded(); }, 60000));
    return drawInto(
        [&](juce::Graphics& g) {
            thumbnail.drawChannel(g, {0, 0, width, height}, start, end, channel, 1.0f);
        });
}

juce::Image drawSmart(engine::SmartThumbnail& thumbnail, double start, double end, int channel)
{
    return drawInto(
        [&](juce::Graphics& g) {
            thumbnail.drawChannel(g, {0, 0, width, height}, false, {start, end}, channel, 1.0f);
        });
}

void expectWithinAPixel(const juce::Image& expected, const juce::Image& actual)
{
    auto wanted = columnExtents(expected), got = columnExtents(actual);
    int drawnColumns = 0;

    for (size_t x = 0; x < wanted.size(); ++x)
    {
        // The tolerance below would not notice an empty column where one was drawn at the very
        // top, since -1 and 0 differ by only one. So emptiness has to match exactly.
        EXPECT_EQ(wanted[x].first < 0, got[x].first < 0) << "column " << x;
        EXPECT_NEAR(wanted[x].first, got[x].first, 1) << "top of column " << x;
        EXPECT_NEAR(wanted[x].second, got[x].second, 1) << "bottom of column " << x;
        drawnColumns += wanted[x].first >= 0 ? 1 : 0;
    }

    // Two blank pictures would agree in every column, so more than 100 of the 400 columns must
    // hold something.
    EXPECT_GT(drawnColumns, width / 4);
}
} // namespace

/** Engines made one after the other over the same temporary folder, as a project reopened
    after the engine's memory cache is gone. */
class ThumbnailCacheTest : public testing::Test
{
protected:
    void SetUp() override { file = wavs.write("take.wav", stereoNoise()); }

    // The old engine and its memory cache are destroyed before the new one starts. Whatever
    // thumbnails were opened in the old one must be released before this is called.
    engine::Engine& freshEngine()
    {
        testEngine.reset();
        testEngine.emplace();
        return testEngine->get();
    }

    // Needs an engine, so freshEngine() must have been called first; the same holds for open().
    engine::ThumbnailCache& cache() { return testEngine->get().getAudioFileManager().getThumbnailCache(); }

    std::unique_ptr<engine::SmartThumbnail> open(const juce::File& f)
    {
        return std::make_unique<engine::SmartThumbnail>(testEngine->get(), engine::AudioFile(testEngine->get(), f),
                                                        owner, nullptr);
    }

    /** Builds the file's thumbnail in a fresh engine and answers its entry. */
    juce::File buildEntry(const juce::File& f)
    {
        freshEngine();
        auto thumbnail = open(f);
        EXPECT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
        // The path stays usable after this engine is replaced, which lets a test alter the entry
        // between two engines.
        return cache().getEntryFile(cache().getKey(f));
    }

    /** Opens the file in a fresh engine: true when it became drawable without being built. */
    bool opensFromDisk(const juce::File& f)
    {
        freshEngine();
        auto thumbnail = open(f);
        // The number of builds is read only after loading has finished, because before that a
        // build might still be on its way. A timeout counts as failure.
        return runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000) && cache().getNumBuilds() == 0;
    }

    TestWavFiles wavs;
    juce::File file;
    Owner owner;
    std::optional<TestEngine> testEngine;
};

TEST_F(ThumbnailCacheTest, ABuiltThumbnailIsReopenedFromDiskWithoutReading)
{
    auto entry = buildEntry(file);
    EXPECT_TRUE(entry.existsAsFile());
    // A finished entry leaves no partial file beside it.
    EXPECT_TRUE(entry.getParentDirectory().findChildFiles(juce::File::findFiles, false, "*.part").isEmpty());

    freshEngine();
    auto thumbnail = open(file);
    EXPECT_FALSE(thumbnail->isFullyLoaded()) << "the entry is read on the cache's thread, never on this one";
    ASSERT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
    EXPECT_EQ(cache().getNumBuilds(), 0);
    EXPECT_NEAR(thumbnail->getTotalLength(), 20.0, 1.0e-6);
    EXPECT_EQ(thumbnail->getNumChannels(), 2);
    expectWithinAPixel(drawWithFrameworkLoader(testEngine->get(), file, 0.0, 20.0, 1),
                       drawSmart(*thumbnail, 0.0, 20.0, 1));
}

struct FileChange
{
    const char* name;
    std::function<void(const juce::File&)> apply;
    // The length in seconds that the file has once the change is applied.
    double lengthAfter;
};

class ChangedFileTest : public ThumbnailCacheTest, public testing::WithParamInterface<FileChange>
{
};

TEST_P(ChangedFileTest, IsBuiltAgain)
{
    buildEntry(file);
    GetParam().apply(file);

    freshEngine();
    auto thumbnail = open(file);
    EXPECT_FALSE(thumbnail->isFullyLoaded());
    // Tested before the message loop has run, while the levels are still missing, so the new
    // length is known at once and is not taken from the old entry.
    EXPECT_NEAR(thumbnail->getTotalLength(), GetParam().lengthAfter, 1.0e-6);
    ASSERT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
    EXPECT_EQ(cache().getNumBuilds(), 1);
    // The first ten seconds exist in both the 20 s and the 25 s version, so one range suits every
    // change.
    expectWithinAPixel(drawWithFrameworkLoader(testEngine->get(), file, 0.0, 10.0, 0),
                       drawSmart(*thumbnail, 0.0, 10.0, 0));
    // Released here because opensFromDisk() replaces the engine it belongs to. That call then
    // shows that the new build was stored in place of the outdated entry.
    thumbnail.reset();
    EXPECT_TRUE(opensFromDisk(file));
}

INSTANTIATE_TEST_SUITE_P(
    Thumbnails, ChangedFileTest,
    testing::Values(FileChange{"LongerFile",
                               [](const juce::File& f) { TestWavFiles::writeWav(f, stereoNoise(25.0, 2)); }, 25.0},
                    // Same size, new samples: only the modification time tells.
                    FileChange{"RewrittenInPlace",
                               [](const juce::File& f)
                               {
                                   // The time is set 10 s ahead by hand, as two writes in a quick
                                   // test can fall too close together to be told apart by their
                                   // times.
                                   auto before = f.getLastModificationTime();
                                   TestWavFiles::writeWav(f, stereoNoise(20.0, 3));
                                   f.setLastModificationTime(before + juce::RelativeTime::seconds(10.0));
                               },
                               20.0}),
    [](const auto& info) { return std::string(info.param.name); });

struct Damage
{
    const char* name;
    std::function<void(const juce::File&)> apply;
};

class DamagedEntryTest : public ThumbnailCacheTest, public testing::WithParamInterface<Damage>
{
};

TEST_P(DamagedEntryTest, IsIgnoredAndRebuilt)
{
    auto entry = buildEntry(file);
    GetParam().apply(entry);

    // The engine that built the entry still has good levels in memory, so the damage can only be
    // noticed by a new one.
    freshEngine();
    auto thumbnail = open(file);
    EXPECT_FALSE(thumbnail->isFullyLoaded());
    ASSERT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
    expectWithinAPixel(drawWithFrameworkLoader(testEngine->get(), file, 0.0, 20.0, 0),
                       drawSmart(*thumbnail, 0.0, 20.0, 0));
    thumbnail.reset();
    // The rebuild must also have replaced the damaged entry, or this start would have to build
    // once more.
    EXPECT_TRUE(opensFromDisk(file));
}

namespace
{
juce::MemoryBlock contents(const juce::File& f)
{
    juce::MemoryBlock data;
    f.loadFileAsData(data);
    return data;
}

/** Overwrites `count` bytes at `offset` with `value`. */
void overwrite(const juce::File& f, size_t offset, size_t count, char value)
{
    auto data = contents(f);
    // When the bytes do not fit, the helper returns here and the file stays as it was; otherwise
    // its size is unchanged, so a check of the size alone cannot spot the damage.
    ASSERT_LE(offset + count, data.getSize());
    memset(static_cast<char*>(data.getData()) + offset, value, count);
    f.replaceWithData(data.getData(), data.getSize());
}

// The entry: 4 magic bytes, the file's description, an 8-byte size, then the levels with their
// 52-byte header, whose channel count sits at offset 28.
size_t levelsOffset(const juce::File& f)
{
    // Counted back from the end because the description before the levels varies in length. For 20
    // s of stereo there are 1875 levels and an empty one, each a pair of bytes for two channels:
    // 52 + 4 * 1876 = 7556 bytes. For a file of another length or channel count the result would
    // be wrong.
    return contents(f).getSize() - (size_t) (52 + 2 * 2 * (20 * 48000 / 512 + 1));
}
} // namespace

// The cases strike at different layers. Cut or lengthened entries disagree with their stated size,
// and the wrong magic and description leave the size right. The two huge numbers leave all of that
// intact and alter only the levels' header: four bytes of 0x7f read as 2139062143 channels in
// either byte order, so a size worked out from them could overflow.
INSTANTIATE_TEST_SUITE_P(
    Thumbnails, DamagedEntryTest,
    testing::Values(Damage{"Empty", [](const juce::File& f) { f.replaceWithData("", 0); }},
                    Damage{"Truncated",
                           [](const juce::File& f)
                           {
                               auto data = contents(f);
                               f.replaceWithData(data.getData(), data.getSize() / 2);
                           }},
                    Damage{"OneByteShort",
                           [](const juce::File& f)
                           {
                               auto data = contents(f);
                               f.replaceWithData(data.getData(), data.getSize() - 1);
                           }},
                    Damage{"LongerThanItSays", [](const juce::File& f) { f.appendData("xx", 2); }},
                    Damage{"WrongMagic", [](const juce::File& f) { overwrite(f, 0, 4, 'Z'); }},
                    Damage{"AnotherFilesDescription", [](const juce::File& f) { overwrite(f, 4, 3, 'q'); }},
                    Damage{"HugeChannelCount",
                           [](const juce::File& f) { overwrite(f, levelsOffset(f) + 28, 4, '\x7f'); }},
                    Damage{"HugeLength", [](const juce::File& f) { overwrite(f, levelsOffset(f) + 8, 8, '\x7f'); }},
                    Damage{"Garbage", [](const juce::File& f)
                           { f.replaceWithText(juce::String::repeatedString("garbage ", 500)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailCacheTest, ClearingTheTemporaryFilesKeepsTheCacheForTheNextStart)
{
    buildEntry(file);
    auto& temporary = testEngine->get().getTemporaryFileManager();
    auto leftOver = temporary.getTempDirectory().getChildFile("export").getChildFile("mix.wav");
    // Creating the file also creates its `export` folder, so the clearing has to remove a whole
    // subfolder and not just loose files.
    ASSERT_TRUE(leftOver.create().wasOk());

    temporary.deleteTemporaryFiles();

    EXPECT_FALSE(leftOver.getParentDirectory().exists());
    EXPECT_TRUE(opensFromDisk(file));
}

TEST_F(ThumbnailCacheTest, ConcurrentRequestsForOneFileShareOneBuild)
{
    freshEngine();
    Owner otherOwner;
    std::vector<std::unique_ptr<engine::SmartThumbnail>> thumbnails;

    // All four are opened before the message loop runs, so none of them can find the levels
    // already finished by an earlier one.
    for (int i = 0; i < 4; ++i)
        thumbnails.push_back(open(file));

    ASSERT_TRUE(runMessageLoopUntil(
        [&] { return std::all_of(thumbnails.begin(), thumbnails.end(), [](auto& t) { return t->isFullyLoaded(); }); },
        60000));

    // The key is of no interest here; the path is used only to find the folder that holds the
    // entries.
    auto entries = cache().getEntryFile(0).getParentDirectory();
    auto expected = drawSmart(*thumbnails.front(), 0.0, 20.0, 0);

    for (auto& thumbnail : thumbnails)
        expectWithinAPixel(expected, drawSmart(*thumbnail, 0.0, 20.0, 0));

    EXPECT_TRUE(cache().getEntryFile(cache().getKey(file)).existsAsFile());
    EXPECT_EQ(cache().getNumBuilds(), 1);
    EXPECT_TRUE(entries.findChildFiles(juce::File::findFiles, false, "*.part").isEmpty());
}

TEST_F(ThumbnailCacheTest, ATakeStillRecordingIsNotKeptOnDisk)
{
    freshEngine();
    // Holding this recording thumbnail is what makes the file count as a take in progress, so it
    // must stay alive until the check for the entry is done.
    auto recording = testEngine->get().getRecordingThumbnailManager().getThumbnailFor(file);
    auto thumbnail = open(file);
    ASSERT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
    EXPECT_FALSE(cache().getEntryFile(cache().getKey(file)).existsAsFile());

    // Once the take is done its clip's thumbnail is kept.
    thumbnail.reset();
    // Let go before buildEntry() replaces the engine it came from, and so that the file no longer
    // counts as being recorded.
    recording = nullptr;
    buildEntry(file);
    EXPECT_TRUE(opensFromDisk(file));
}

struct DrawnRange
{
    const char* name;
    // Seconds from the start of the file; the end may lie beyond it.
    double start, end;
    int channel;
};

class DrawnAsBeforeTest : public ThumbnailCacheTest, public testing::WithParamInterface<DrawnRange>
{
};

TEST_P(DrawnAsBeforeTest, MatchesTheFrameworkLoaderWithinAPixel)
{
    freshEngine();
    auto thumbnail = open(file);
    ASSERT_TRUE(runMessageLoopUntil([&] { return thumbnail->isFullyLoaded(); }, 60000));
    const auto& range = GetParam();
    expectWithinAPixel(drawWithFrameworkLoader(testEngine->get(), file, range.start, range.end, range.channel),
                       drawSmart(*thumbnail, range.start, range.end, range.channel));
}

// The ranges differ in how many levels share a column. The whole file puts 2400 frames in each of
// 400 columns, several levels, while half a second puts only 60 there, far less than one level of
// 512. From 15 s to 30 s only the first third has sound, about 133 columns, still above the 100
// that the comparison demands.
INSTANTIATE_TEST_SUITE_P(Thumbnails, DrawnAsBeforeTest,
                         testing::Values(DrawnRange{"WholeFileLeft", 0.0, 20.0, 0},
                                         DrawnRange{"WholeFileRight", 0.0, 20.0, 1},
                                         DrawnRange{"TenSecondsInTheMiddle", 5.0, 15.0, 0},
                                         DrawnRange{"CloserThanTheCacheReadsTheFile", 3.0, 3.5, 1},
                                         DrawnRange{"PastTheEnd", 15.0, 30.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace halden::test

namespace halden::test
{

TEST(ThumbnailLevelsTest, ColumnExtremesMatchAVisitOfEveryLevel)
{
    TestWavFiles wavs;
    TestEngine testEngine;
    auto reader = testEngine.get().getAudioFileFormatManager().createCheckedReaderFor(
        wavs.write("long.wav", stereoNoise(60.0, 7)));
    ASSERT_NE(reader, nullptr);
    auto block = engine::ThumbnailBuilder::makeBlock(*reader, 512);
    ASSERT_TRUE(block.has_value());
    // The whole file is filled in one call, and the last argument, which could ask it to stop,
    // always answers no.
    ASSERT_TRUE(
        engine::ThumbnailBuilder::fillLevels(*reader, 512, *block, {0, reader->lengthInSamples}, [] { return false; }));
    auto levels = engine::ThumbnailLevels::fromBlock(*block, 512);
    ASSERT_NE(levels, nullptr);

    const auto* pairs = static_cast<const juce::int8*>(block->getData()) + engine::ThumbnailBuilder::headerBytes;
    const auto count = levels->getNumThumbSamples();
    // A fixed seed gives the same ranges on each run, so a failure can be repeated.
    juce::Random random(3);

    // Ranges within one summary run, across several, at the very ends and past the end.
    for (int round = 0; round < 2000; ++round)
    {
        // The first four rounds start at chosen places, the rest anywhere. A start is always below
        // the count, so each range holds at least one level.
        const auto first =
            round < 4 ? std::array<int, 4>{0, count - 1, count - 20, 15}[(size_t) round] : random.nextInt(count);
        // The end is not limited to the last level, so getMinMax() has to cope with ranges that
        // run past it, as the plain loop does with its own limit.
        const auto last = first + (round % 3 == 0 ? random.nextInt(400) : random.nextInt(40));
        const auto channel = round % 2;
        // The extremes start at the opposite ends of the 8-bit range, so the first level visited
        // replaces both.
        juce::int8 low = 127, high = -128, min = 0, max = 0;

        for (int i = first; i <= juce::jmin(last, count - 1); ++i)
        {
            // Each level holds a (min, max) pair for both channels in turn: level 3 of channel 1
            // has its minimum at (3 * 2 + 1) * 2 = 14 and its maximum at 15.
            low = juce::jmin(low, pairs[(i * 2 + channel) * 2]);
            high = juce::jmax(high, pairs[(i * 2 + channel) * 2 + 1]);
        }

        levels->getMinMax(channel, first, last, min, max);
        // Cast to int so that a failure prints numbers; 8-bit values would be printed as
        // characters.
        ASSERT_EQ((int) min, (int) low) << first << ".." << last;
        ASSERT_EQ((int) max, (int) high) << first << ".." << last;
    }
}

} // namespace halden::test
