/*
 * Checks who owns a stream given to createWriterOnStream, and how StagedFile replaces a file. The
 * writer tests watch for the stream's deletion, with and without a writer being made. The
 * StagedFile tests follow its two steps: write fills a copy beside the target through a callback,
 * and commit puts that copy in the target's place, so the target keeps its old text until then.
 */
#include "Core/AudioFileWriting.h"
#include "Core/StagedFile.h"

#include <gtest/gtest.h>

using namespace Orvantis;

namespace
{
/** A memory stream that says when it is deleted. */
struct WatchedStream : juce::MemoryOutputStream
{
    explicit WatchedStream(bool& deletedFlag) : deleted(deletedFlag) {}
    ~WatchedStream() override { deleted = true; }
    // Refers to a flag of the test, which must outlive the stream because the destructor writes to
    // it.
    bool& deleted;
};

// byLayout picks the overload that takes a channel set instead of a channel count. The WAV format
// refuses 13 bits, which gives the cases where no writer is made.
struct WriterCase
{
    const char* name;
    bool byLayout;
    int bitsPerSample;
    bool made;
};

class AudioWriterOnStream : public ::testing::TestWithParam<WriterCase>
{
};

TEST_P(AudioWriterOnStream, TakesTheStreamWhetherOrNotAWriterIsMade)
{
    const auto& c = GetParam();
    juce::WavAudioFormat wav;
    bool deleted = false;
    auto stream = std::make_unique<WatchedStream>(deleted);
    // The stream is moved away below, so this pointer is valid only while the writer lives and is
    // not used after the reset.
    auto* watched = stream.get();

    auto writer = c.byLayout ? createWriterOnStream(wav, std::move(stream), 48000.0, juce::AudioChannelSet::stereo(),
                                                    c.bitsPerSample)
                             : createWriterOnStream(wav, std::move(stream), 48000.0, 2u, c.bitsPerSample);

    ASSERT_EQ(writer != nullptr, c.made);
    if (c.made)
    {
        EXPECT_FALSE(deleted);
        juce::AudioBuffer<float> silence(2, 100);
        silence.clear();
        EXPECT_TRUE(writer->writeFromAudioSampleBuffer(silence, 0, 100));
        EXPECT_TRUE(writer->flush());
        // At 16 bits, 100 frames of 2 channels take 400 bytes and the header comes on top; at 24
        // bits the samples alone take 600.
        EXPECT_GT(watched->getDataSize(), (size_t) 400);
        writer.reset();
    }
    // With a writer, its reset has deleted the stream. Without one, the function itself must have
    // done so, as the caller gave up ownership in the call.
    EXPECT_TRUE(deleted);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioWriterOnStream,
                         ::testing::Values(WriterCase{"CountMade", false, 24, true},
                                           WriterCase{"LayoutMade", true, 16, true},
                                           WriterCase{"CountRefused", false, 13, false},
                                           WriterCase{"LayoutRefused", true, 13, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioWriterOnStream, NoStreamGivesNoWriter)
{
    juce::WavAudioFormat wav;
    EXPECT_EQ(createWriterOnStream(wav, nullptr, 48000.0, 2u, 16), nullptr);
}

class StagedFileTest : public ::testing::Test
{
protected:
    // Only supplies a unique name, under which SetUp makes a folder. The members below are built
    // from it, so their order matters.
    juce::TemporaryFile folderName;
    juce::File folder = folderName.getFile();
    juce::File target = folder.getChildFile("target.txt");

    void SetUp() override
    {
        ASSERT_TRUE(folder.createDirectory());
        ASSERT_TRUE(target.replaceWithText("old"));
    }
    void TearDown() override { folder.deleteRecursively(); }

    // Makes a callback that writes the text and then reports `answer`. With false, the text has
    // already gone to the stream when the refusal comes. Only the pointer is captured, so pass a
    // literal.
    static std::function<bool(juce::OutputStream&)> writing(const char* text, bool answer = true)
    {
        return [text, answer](juce::OutputStream& out) { return out.writeText(text, false, false, nullptr) && answer; };
    }
};

TEST_F(StagedFileTest, ACompleteWriteReplacesTheTargetOnCommitOnly)
{
    StagedFile staged(target);
    ASSERT_EQ(staged.write(writing("new")), StagedFile::Written::complete);
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_EQ(staged.getStagingFile().getParentDirectory(), folder);
    ASSERT_TRUE(staged.commit());
    EXPECT_EQ(target.loadFileAsString(), "new");
    EXPECT_FALSE(staged.getStagingFile().exists());
}

TEST_F(StagedFileTest, ARefusedWriteLeavesTheTargetAndNoStagedCopy)
{
    // Kept outside the block so the path can be checked after the StagedFile is gone.
    juce::File stagingFile;
    {
        StagedFile staged(target, folder.getChildFile(".target.txt.part"));
        stagingFile = staged.getStagingFile();
        EXPECT_EQ(staged.write(writing("half", false)), StagedFile::Written::failed);
    }
    EXPECT_EQ(target.loadFileAsString(), "old");
    EXPECT_FALSE(stagingFile.exists());
}

TEST_F(StagedFileTest, ACopyLeftByAnEarlierRunIsWrittenOver)
{
    const auto stagingFile = folder.getChildFile(".target.txt.part");
    // The old text is longer than "new", so writing over it without emptying the file first would
    // leave its tail in the target.
    ASSERT_TRUE(stagingFile.replaceWithText("left over from a crash"));
    StagedFile staged(target, stagingFile);
    ASSERT_EQ(staged.write(writing("new")), StagedFile::Written::complete);
    ASSERT_TRUE(staged.commit());
    EXPECT_EQ(target.loadFileAsString(), "new");
}

TEST_F(StagedFileTest, AFolderOfTheTargetsNameIsNeverReplaced)
{
    const auto folderTarget = folder.getChildFile("sub");
    ASSERT_TRUE(folderTarget.createDirectory());
    StagedFile staged(folderTarget);
    // Writing succeeds because it touches only the staged copy; the folder is noticed at the
    // commit.
    ASSERT_EQ(staged.write(writing("new")), StagedFile::Written::complete);
    EXPECT_FALSE(staged.commit());
    EXPECT_TRUE(folderTarget.isDirectory());
}

TEST_F(StagedFileTest, NothingCanBeStagedInAMissingFolder)
{
    const auto unreachable = folder.getChildFile("missing/target.txt");
    EXPECT_FALSE(StagedFile::canWriteBeside(unreachable));
    EXPECT_TRUE(StagedFile::canWriteBeside(target));
    StagedFile staged(unreachable);
    // A copy that cannot be made is reported apart from a callback that refuses, which gives
    // failed.
    EXPECT_EQ(staged.write(writing("new")), StagedFile::Written::cannotCreate);
}
} // namespace
