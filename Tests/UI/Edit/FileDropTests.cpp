/*
 * Drops files from outside the project onto the tree and checks what arrives in its folders. SetUp
 * opens the project and writes a WAV and a text file into a second temporary folder, paths names
 * them, rowCentre aims at a row and dropFromSystem delivers the drop. Podcast receives audio
 * unchanged, Sound Pad receives a converted file, and a drop below the rows or without audio
 * leaves both folders empty. The results are read back with runSoxi.
 */
#include "UI/Edit/FileBrowserFixture.h"

#include "Support/SignalFiles.h"
#include "Support/TestWavFiles.h"

using halden::test::FileBrowserTest;
using halden::test::TestWavFiles;
using halden::test::UiHarness;
using halden::test::WavSpec;

class FileDrop : public FileBrowserTest
{
protected:
    void SetUp() override
    {
        openProject();
        WavSpec spec;
        // Mono at 44.1 kHz differs from the 48 kHz stereo that Sound Pad gets, so a plain copy and
        // a conversion can be told apart.
        spec.sampleRate = 44100.0;
        spec.numChannels = 1;
        spec.lengthSeconds = 0.5;
        ASSERT_TRUE(TestWavFiles::writeWav(outside.getChildFile("intro.wav"), spec));
        outside.getChildFile("notes.txt").replaceWithText("not audio");
    }

    // ASSERT cannot be used in a function that returns a value, so a missing row is recorded as a
    // failure and the point falls back to (0, 0).
    juce::Point<int> rowCentre(const juce::File& file)
    {
        auto* row = waitForRow(file);
        EXPECT_NE(row, nullptr) << file.getFullPathName();
        return row != nullptr ? getRowCentre(*row) : juce::Point<int>();
    }

    juce::StringArray paths(std::initializer_list<const char*> names) const
    {
        juce::StringArray result;
        for (auto* name : names)
            result.add(outside.getChildFile(name).getFullPathName());
        return result;
    }

    juce::TemporaryFile outsideHolder{"outside"};
    // The folder is made while the members are initialised, before SetUp writes into it.
    // outsideHolder has to stay declared above, since this initialiser reads it.
    juce::File outside = [this]
    {
        outsideHolder.getFile().createDirectory();
        return outsideHolder.getFile();
    }();
};

TEST_F(FileDrop, OntoPodcastCopiesAudioUnderAFreeNameAfterAskingAndNamesWhatItLeftOut)
{
    auto target = rowCentre(getPodcastFolder());
    // One audio file in the list is enough for the tree to take the drag.
    EXPECT_TRUE(getTree().isInterestedInFileDrag(paths({"notes.txt", "intro.wav"})));
    EXPECT_FALSE(getTree().isInterestedInFileDrag(paths({"notes.txt"})));

    dropFromSystem(paths({"intro.wav", "notes.txt"}), target);
    auto copy = getPodcastFolder().getChildFile("intro.wav");
    ASSERT_TRUE(UiHarness::waitUntil([&] { return copy.existsAsFile(); }));
    // The name was free, so the only box is the warning about the text file.
    ASSERT_EQ(dialogs.getShownBoxes().size(), 1u);
    EXPECT_EQ(dialogs.getShownBoxes()[0].icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE(dialogs.getShownBoxes()[0].message.contains("notes.txt"));
    EXPECT_FALSE(getPodcastFolder().getChildFile("notes.txt").exists());

    auto info = halden::test::runSoxi(copy);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 44100) << "a copy keeps the file as it is";
    EXPECT_EQ(info.channels, 1);
    ASSERT_NE(waitForRow(copy), nullptr);

    // The same name again would overwrite: the user is asked, and OK copies under a new name.
    dialogs.answerNextBox("Cancel");
    // The drop lands on a file's row this time, and the new file is still expected in the folder
    // that holds that file.
    dropFromSystem(paths({"intro.wav"}), rowCentre(copy));
    // Shown boxes add up over the test, so the question is the second one, at index 1.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return dialogs.getShownBoxes().size() == 2; }));
    EXPECT_EQ(dialogs.getShownBoxes()[1].icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_TRUE(dialogs.getShownBoxes()[1].message.contains("intro(2).wav"));
    // That nothing was copied cannot be polled for, so pending work is run first.
    UiHarness::settle();
    EXPECT_FALSE(getPodcastFolder().getChildFile("intro(2).wav").exists()) << "Cancel copies nothing";

    dialogs.answerNextBox("OK");
    dropFromSystem(paths({"intro.wav"}), rowCentre(copy));
    auto second = getPodcastFolder().getChildFile("intro(2).wav");
    ASSERT_TRUE(UiHarness::waitUntil([&] { return second.existsAsFile(); }));
    EXPECT_TRUE(halden::test::runSoxi(second).ok);
    EXPECT_EQ(copy.getSize(), outside.getChildFile("intro.wav").getSize()) << "the first copy is untouched";
    EXPECT_NE(waitForRow(second), nullptr);
    UiHarness::saveSnapshot(parent, "dropped-into-podcast");
}

TEST_F(FileDrop, OntoSoundPadConvertsTo48kHz16BitStereoBehindTheProgressDialog)
{
    dropFromSystem(paths({"intro.wav"}), rowCentre(getSoundPadFolder()));
    auto converted = getSoundPadFolder().getChildFile("intro.wav");
    // Conversion takes longer than a copy, hence the 20 s limit. The file is read only after its
    // row has appeared and the modal dialog has closed.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return converted.existsAsFile() && findRow(converted) != nullptr; }, 20000));
    ASSERT_TRUE(UiHarness::waitUntil([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }))
        << "the progress dialog closes";

    auto info = halden::test::runSoxi(converted);
    ASSERT_TRUE(info.ok);
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.channels, 2);
    // Half a second at 48000 Hz is 24000 samples, up from 22050 in the source. Two samples either
    // way allow for rounding in the resampling.
    EXPECT_NEAR((double) info.numSamples, 24000.0, 2.0);
    EXPECT_TRUE(dialogs.getShownBoxes().empty());
}

TEST_F(FileDrop, BelowTheLastRowOrWithoutAnyAudioDoesNothing)
{
    // Two pixels above the tree's lower edge lies empty space, because the new project has only a
    // few rows.
    dropFromSystem(paths({"intro.wav"}), {10, getTree().getHeight() - 2});
    dropFromSystem(paths({"notes.txt"}), rowCentre(getPodcastFolder()));
    UiHarness::settle();

    EXPECT_EQ(getPodcastFolder().getNumberOfChildFiles(juce::File::findFiles), 0);
    EXPECT_EQ(getSoundPadFolder().getNumberOfChildFiles(juce::File::findFiles), 0);
}
