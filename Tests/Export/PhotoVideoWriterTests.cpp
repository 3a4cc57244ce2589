/*
 * Encodes real videos from one still picture and one sound file and checks the results with a
 * media probe, so the writer is tested from start() to the finished file. The fixture puts a tone
 * and a picture into a fresh folder, and runToEnd starts a writer and pumps the message loop until
 * the listener hears of the end. That pumping is essential, because the writer posts its listener
 * calls to the loop and nothing arrives without it. Other tests cover bad input, aborting,
 * restarting and releasing the writer during its own callback. The last one calls the frame
 * drawing directly, without any encoding.
 */
#include "Export/PhotoVideoWriterImpl.h"
#include "Export/VideoWriterListener.h"

#include "Support/ExportProbe.h"
#include "Support/ExportSignals.h"
#include "Support/MessageLoop.h"

#include <gtest/gtest.h>

using halden::test::ExportTestFolder;
using halden::test::runMessageLoopUntil;

namespace
{
// Upper bound for a wait, not a delay: the loop returns as soon as its condition holds.
constexpr int writeTimeoutMs = 60000;

/** Counts what the writer tells its listeners; can drop the writer from inside the end. */
struct CountingListener : PhotoVideoWriter::Listener
{
    // Counted only to show that no progress call arrives after the writer has gone.
    void photoVideoWriterProgress(PhotoVideoWriter*, double) override { ++progressCalls; }
    void photoVideoWriterDidFinish(PhotoVideoWriter*, const juce::Result& result) override
    {
        ++finishCalls;
        lastResult = result;
        // Comes last because it may drop the final reference to the writer that is making this
        // call. The result arrives by reference and has already been copied into lastResult by
        // then.
        writerToRelease = nullptr;
    }

    int progressCalls = 0;
    int finishCalls = 0;
    juce::Result lastResult = juce::Result::ok();
    // Null unless a test wants the writer released from inside the callback; it then keeps the
    // writer alive until the end is told.
    PhotoVideoWriter::Ptr writerToRelease;
};

class PhotoVideoWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The length of 10.5 s is deliberately not whole: it tells started seconds (11) from
        // elapsed ones (10) in the frame count and the progress.
        ASSERT_TRUE(
            halden::test::writeWavFile(audioFile, halden::test::makeSine(2, 44100.0, 10.5, 440.0, 0.3f), 44100.0, 16));
        ASSERT_TRUE(halden::test::writePicture(pictureFile, 400, 300, juce::Colours::red));
    }

    // Zero for the size or the sample rate asks the writer to take the value from the picture or
    // the sound.
    PhotoVideoWriter::Parameters parameters(int width, int height, double sampleRate) const
    {
        PhotoVideoWriter::Parameters p;
        p.pictureFile = pictureFile;
        p.audioFile = audioFile;
        p.outputFile = outputFile;
        p.width = width;
        p.height = height;
        // One bit per pixel and second, so 1280 x 720 gives 921600. With a size of 0 x 0 this is 0
        // as well, and the writer must still produce a valid stream.
        p.videoBitRate = width * height;
        p.audioBitRate = 128000;
        p.sampleRate = sampleRate;
        return p;
    }

    /** Runs a writer to its end on the message loop. */
    juce::Result runToEnd(const PhotoVideoWriter::Parameters& p, CountingListener& listener)
    {
        // The checks here are EXPECT, since gtest's ASSERT macros cannot be used in a function
        // that returns a value. A start() that fails therefore still waits for the listener or the
        // timeout.
        auto writer = PhotoVideoWriter::create();
        writer->setParameters(p);
        writer->addListener(&listener);
        EXPECT_TRUE(writer->start());
        EXPECT_TRUE(runMessageLoopUntil([&] { return listener.finishCalls > 0; }, writeTimeoutMs));
        // Read before returning, because the writer is local and may be gone once this method
        // ends.
        lastProgress = writer->getProgress();
        writer->removeListener(&listener);
        return writer->getResult();
    }

    // Must stay ahead of the files: members are initialised in the order of declaration, and each
    // path is built from this folder.
    ExportTestFolder folder;
    juce::File audioFile = folder.getChildFile("mix.wav");
    juce::File pictureFile = folder.getChildFile("picture.png");
    juce::File outputFile = folder.getChildFile("episode.mp4");
    double lastProgress = 0.0;
};

// Compares the first place where each tag occurs in the raw bytes. A tag that is not found counts
// as lying at the end of the file, so a file without "moov" gives false.
bool moovPrecedesMdat(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    const auto* raw = static_cast<const char*>(bytes.getData());
    auto find = [&](const char* tag) -> size_t
    {
        // Written as i + 4 <= size so that a file shorter than four bytes ends the loop at once;
        // size - 4 would wrap around in unsigned arithmetic.
        for (size_t i = 0; i + 4 <= bytes.getSize(); ++i)
            if (std::memcmp(raw + i, tag, 4) == 0)
                return i;
        return bytes.getSize();
    };
    return find("moov") < find("mdat");
}
} // namespace

TEST_F(PhotoVideoWriterTest, WritesH264AndAacAsLongAsTheSound)
{
    struct Case
    {
        const char* name;
        int width, height;
        double sampleRate;
        int expectedWidth, expectedHeight, expectedRate;
    };
    // The second case passes zeros throughout and so expects the picture's 400 x 300 and the
    // sound's 44100 Hz.
    for (const auto& c : {Case{"720p at 48 kHz", 1280, 720, 48000.0, 1280, 720, 48000},
                          Case{"the picture's own size and rate", 0, 0, 0.0, 400, 300, 44100}})
    {
        SCOPED_TRACE(c.name);
        CountingListener listener;
        const auto result = runToEnd(parameters(c.width, c.height, c.sampleRate), listener);
        ASSERT_TRUE(result.wasOk()) << result.getErrorMessage();
        EXPECT_EQ(listener.finishCalls, 1);
        // The eleventh step covers only half a second but counts in full, so the last value is 11
        // / 10.5, about 1.048. Progress can therefore end above 1.
        EXPECT_NEAR(lastProgress, 11.0 / 10.5, 1e-9); // one step per started second

        const auto probe = halden::test::probeMedia(outputFile);
        const auto video = halden::test::getStreams(probe, "video");
        const auto audio = halden::test::getStreams(probe, "audio");
        ASSERT_EQ(video.size(), 1);
        ASSERT_EQ(audio.size(), 1);
        EXPECT_EQ(video[0]["codec_name"].toString(), "h264");
        EXPECT_EQ(video[0]["pix_fmt"].toString(), "yuv420p");
        EXPECT_EQ((int) video[0]["width"], c.expectedWidth);
        EXPECT_EQ((int) video[0]["height"], c.expectedHeight);
        // One frame for each started second. The last frame is shown for half a second only, which
        // is why the stream still lasts 10.5 s and not 11 s.
        EXPECT_EQ(video[0]["nb_frames"].toString(), "11");
        EXPECT_EQ(audio[0]["codec_name"].toString(), "aac");
        EXPECT_EQ(audio[0]["sample_rate"].toString(), juce::String(c.expectedRate));
        EXPECT_EQ((int) audio[0]["channels"], 2);
        EXPECT_NEAR(video[0]["duration"].toString().getDoubleValue(), 10.5, 0.05);
        EXPECT_NEAR(audio[0]["duration"].toString().getDoubleValue(), 10.5, 0.05);
        EXPECT_NEAR(probe["format"]["duration"].toString().getDoubleValue(), 10.5, 0.05);
        EXPECT_TRUE(moovPrecedesMdat(outputFile)); // starts playing before it has fully loaded
        // The three entries are the sound, the picture and the video. The second case writes to
        // the same output path, so the count holds for it too.
        EXPECT_EQ(folder.getFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories),
                  3); // no temporary file
    }
}

// Unreadable input is not refused by start(), which runToEnd expects to succeed. The failure comes
// later through the listener, with the same text in the callback and in getResult().
TEST_F(PhotoVideoWriterTest, BadInputFailsWithItsTextAndWritesNothing)
{
    struct Case
    {
        const char* name;
        const char* pictureText;
        const char* audioText;
        const char* expected;
    };
    // A null text leaves that input as SetUp wrote it, so each case breaks exactly one of the two
    // files.
    for (const auto& c : {Case{"a picture that is no image", "just text", nullptr, "invalid picture path"},
                          Case{"sound that is no audio", nullptr, "just text", "invalid audio format"}})
    {
        SCOPED_TRACE(c.name);
        auto p = parameters(640, 360, 48000.0);
        if (c.pictureText != nullptr)
        {
            ASSERT_TRUE(p.pictureFile.replaceWithText(c.pictureText));
        }
        if (c.audioText != nullptr)
        {
            ASSERT_TRUE(p.audioFile.replaceWithText(c.audioText));
        }

        CountingListener listener;
        const auto result = runToEnd(p, listener);
        EXPECT_EQ(result.getErrorMessage(), c.expected);
        EXPECT_EQ(listener.lastResult.getErrorMessage(), c.expected);
        EXPECT_EQ(listener.finishCalls, 1);
        EXPECT_FALSE(outputFile.exists());
        // Writes the good picture and sound again; otherwise the second case would still have the
        // broken picture and fail for the wrong reason.
        SetUp();
    }
}

TEST_F(PhotoVideoWriterTest, AbortEndsWithAbortedAndTellsTheEndOnce)
{
    // Replaces the fixture's sound with 1200 s, which means 1200 steps of work, so that the abort
    // comes long before the natural end. The low rate and single channel keep the file small.
    ASSERT_TRUE(
        halden::test::writeWavFile(audioFile, halden::test::makeSine(1, 8000.0, 1200.0, 440.0, 0.3f), 8000.0, 16));
    auto writer = PhotoVideoWriter::create();
    // A writer that has never run reports a failure rather than success.
    EXPECT_EQ(writer->getResult().getErrorMessage(), "not initialized");
    writer->setParameters(parameters(640, 360, 0.0));
    CountingListener counting;
    Orvantis::VideoWriterListener waiting;
    writer->addListener(&counting);
    // Added twice on purpose: the count of one finish call below shows that a duplicate
    // registration is not told twice.
    writer->addListener(&counting);
    writer->addListener(&waiting);
    // A null listener has to be ignored, both here and when the end is sent out.
    writer->addListener(nullptr);

    ASSERT_TRUE(writer->start());
    EXPECT_FALSE(writer->start()); // refused while running
    writer->abort();
    EXPECT_TRUE(writer->isAborted());
    ASSERT_TRUE(runMessageLoopUntil([&] { return waiting.hasFinished(); }, writeTimeoutMs));
    // Keeps the loop running after the end has arrived, so that a second, late finish call would
    // be counted.
    halden::test::runMessageLoopFor(200);

    EXPECT_EQ(waiting.getResult().getErrorMessage(), "aborted");
    EXPECT_EQ(counting.finishCalls, 1);
    EXPECT_LT(writer->getProgress(), 1.0);
    EXPECT_FALSE(writer->isRunning());

    // Once the end has been delivered the writer can run again.
    writer->setParameters(parameters(640, 360, 0.0));
    EXPECT_TRUE(writer->start());
    writer->abort();
    // The listener is still registered from the first run and its count was not reset, so the end
    // of the second run brings it to two.
    ASSERT_TRUE(runMessageLoopUntil([&] { return counting.finishCalls == 2; }, writeTimeoutMs));
    // Both listeners are declared after the writer and are destroyed before it, so they are taken
    // off while they still exist.
    writer->removeListener(&counting);
    writer->removeListener(&waiting);
}

// Covers the two ways a writer can go away around its end: before the posted call is delivered,
// and in the middle of that call.
TEST_F(PhotoVideoWriterTest, ItsPostedCallsNeverOutliveIt)
{
    // Declared outside the block so that it outlives the writer; a stray call would then be
    // counted instead of reaching a dead object.
    CountingListener listener;
    {
        auto writer = PhotoVideoWriter::create();
        writer->setParameters(parameters(640, 360, 0.0));
        writer->addListener(&listener);
        ASSERT_TRUE(writer->start());
        writer->abort();
        // Waits without the test pumping the loop, so the message stays queued while the block
        // ends and releases the writer.
        EXPECT_TRUE(writer->waitForFinish(writeTimeoutMs)); // its end is now posted, not yet delivered
    }
    halden::test::runMessageLoopFor(300);
    // Neither kind of call may arrive, although the loop has now had time to deliver whatever was
    // queued.
    EXPECT_EQ(listener.finishCalls, 0);
    EXPECT_EQ(listener.progressCalls, 0);

    // A listener may let go of the last reference while it is being told of the end.
    {
        auto writer = PhotoVideoWriter::create();
        writer->setParameters(parameters(320, 180, 0.0));
        writer->addListener(&listener);
        // A second reference. The local one ends with the block, which leaves the listener's as
        // the only one the test holds while the encode runs to its end.
        listener.writerToRelease = writer;
        ASSERT_TRUE(writer->start());
    }
    EXPECT_TRUE(runMessageLoopUntil([&] { return listener.finishCalls == 1; }, writeTimeoutMs));
    EXPECT_TRUE(listener.lastResult.wasOk()) << listener.lastResult.getErrorMessage();
    // Shows that the callback itself let go of the writer, not a later clean-up in the test.
    EXPECT_EQ(listener.writerToRelease, nullptr);
    halden::test::runMessageLoopFor(200);
    EXPECT_EQ(listener.finishCalls, 1);
}

// Checks the drawing on its own: the picture is scaled by the smaller of the two ratios and the
// rest of the frame stays black.
TEST(PhotoVideoWriterFrame, FitsThePictureAndCentresIt)
{
    struct Case
    {
        int pictureWidth, pictureHeight, frameWidth, frameHeight;
        int drawnLeft, drawnRight, drawnTop, drawnBottom; // inclusive-exclusive
    };
    // For 400 x 300 in 1280 x 720 the ratios are 3.2 and 2.4; 2.4 gives 960 x 720, with (1280 -
    // 960) / 2 = 160 black columns on each side. The second case also has bars left and right, the
    // third above and below.
    for (const auto& c : {Case{400, 300, 1280, 720, 160, 1120, 0, 720}, Case{1000, 2000, 720, 480, 240, 480, 0, 480},
                          Case{640, 100, 640, 360, 0, 640, 130, 230}})
    {
        SCOPED_TRACE(juce::String(c.pictureWidth) + "x" + juce::String(c.pictureHeight));
        // The image is created without clearing its pixels, so the clear() that follows is what
        // gives them a defined value.
        juce::Image picture(juce::Image::ARGB, c.pictureWidth, c.pictureHeight, false, juce::SoftwareImageType());
        picture.clear(picture.getBounds(), juce::Colours::white);
        const auto frame = PhotoVideoWriterImpl::createFrame(picture, c.frameWidth, c.frameHeight);
        ASSERT_EQ(frame.getWidth(), c.frameWidth);
        ASSERT_EQ(frame.getHeight(), c.frameHeight);

        const auto middleY = (c.drawnTop + c.drawnBottom) / 2;
        const auto middleX = (c.drawnLeft + c.drawnRight) / 2;
        EXPECT_EQ(frame.getPixelAt(middleX, middleY), juce::Colours::white);
        // Sampled one pixel inside each edge, so that an edge pixel blended by the scaling does
        // not decide the result.
        EXPECT_EQ(frame.getPixelAt(c.drawnLeft + 1, middleY), juce::Colours::white);
        EXPECT_EQ(frame.getPixelAt(c.drawnRight - 2, middleY), juce::Colours::white);
        EXPECT_EQ(frame.getPixelAt(middleX, c.drawnTop + 1), juce::Colours::white);
        EXPECT_EQ(frame.getPixelAt(middleX, c.drawnBottom - 2), juce::Colours::white);
        // Skipped where the picture touches the frame's edge: with drawnLeft at 0 the sample would
        // be at x = -2, outside the image.
        if (c.drawnLeft > 1)
        {
            EXPECT_EQ(frame.getPixelAt(c.drawnLeft - 2, middleY), juce::Colours::black);
        }
        if (c.drawnRight < c.frameWidth - 1)
        {
            EXPECT_EQ(frame.getPixelAt(c.drawnRight + 1, middleY), juce::Colours::black);
        }
        if (c.drawnTop > 1)
        {
            EXPECT_EQ(frame.getPixelAt(middleX, c.drawnTop - 2), juce::Colours::black);
        }
    }

    // Odd sizes are padded to even ones with black, as the encoder needs.
    juce::Image odd(juce::Image::ARGB, 401, 301, false, juce::SoftwareImageType());
    odd.clear(odd.getBounds(), juce::Colours::white);
    const auto frame = PhotoVideoWriterImpl::createFrame(odd, 401, 301);
    EXPECT_EQ(frame.getWidth(), 402);
    EXPECT_EQ(frame.getHeight(), 302);
    // Column 401 is the one added to the 401 picture columns 0 to 400, so the padding lies to the
    // right of the picture.
    EXPECT_EQ(frame.getPixelAt(401, 150), juce::Colours::black);
}
