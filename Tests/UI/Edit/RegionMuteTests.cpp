/*
 * Runs the region mute command on clips in the edit panel and judges it by the loudness of the WAV
 * files it writes. The fixture writes eight-second tones into the Podcast folder, places them as
 * clips and finds clips again by track and start time. A test sets a range, starts the command
 * with pressAndWait or directly, then compares peaks inside and outside the range. Further tests
 * cover undo, two clips sharing a source, cancelling, and a source that cannot be read. Mute
 * silences the range, and play silences everything around it.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

#include "Support/TestWavFiles.h"

#include "Edit/EditHelper.h"
#include "UI/Edit/EditCommandIDs.h"

namespace halden::test
{
namespace
{

using Orvantis::EditHelper;

constexpr double SOURCE_SECONDS = 8.0;
constexpr double FADE_MARGIN = 0.02; // beyond the worker's 10 ms fades
// A peak of 0.001 is -60 dB below full scale, yet far above one 16-bit step of about 0.00003, so
// rounding does not count as sound.
constexpr float SILENT = 1.0e-3f;
constexpr float SOUNDING = 0.3f; // a 0.5 sine peaks well above this in any window of 20 ms

/** The loudest sample of a file between two times, or -1 when it cannot be read. */
float peakBetween(const juce::File& file, double from, double to)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return -1.0f;

    // Times become sample positions, so 0.5 s at 48000 Hz is sample 24000. A start before 0 is
    // moved to 0, and an end past the file is moved to its length.
    const auto start = (juce::int64)(juce::jmax(0.0, from) * reader->sampleRate);
    const auto end = juce::jmin(reader->lengthInSamples, (juce::int64)(to * reader->sampleRate));
    // The buffer holds at least one sample, so an empty or reversed window never asks for a size
    // of zero or less.
    juce::AudioBuffer<float> buffer((int) reader->numChannels, (int) std::max<juce::int64>(1, end - start));
    reader->read(&buffer, 0, buffer.getNumSamples(), start, true, true);
    // The magnitude is the largest absolute value over all channels, so one sounding channel is
    // enough to count as sound.
    return buffer.getMagnitude(0, buffer.getNumSamples());
}

/** Whether `written` is a new WAV file beside `source`, named after it. */
bool isNewFileBeside(const juce::File& written, const juce::File& source)
{
    // For a source shared.wav, a name such as "shared (2).wav" in the same folder passes.
    return written != source && written.getParentDirectory() == source.getParentDirectory() &&
           written.getFileName().startsWith(source.getFileNameWithoutExtension()) && written.hasFileExtension("wav") &&
           written.existsAsFile();
}

class RegionMute : public EditPanelDeviceTest
{
protected:
    void SetUp() override { startWithDefaultCard(); }

    juce::File podcast() { return project().file.getSiblingFile("Podcast"); }

    juce::File writeSource(const juce::String& name)
    {
        WavSpec spec;
        spec.lengthSeconds = SOURCE_SECONDS;
        spec.bitsPerSample = 16;
        auto file = podcast().getChildFile(name);
        EXPECT_TRUE(TestWavFiles::writeWav(file, spec));
        return file;
    }

    engine::AudioClipBase* addClip(int trackIndex, const juce::File& source, double start)
    {
        // Track indices count from 0, so index 1 needs two tracks.
        edit().ensureNumberOfAudioTracks(trackIndex + 1);
        auto* track = engine::getAudioTracks(edit())[trackIndex];
        EXPECT_TRUE(
            EditHelper::insertAudioFileToTrack(edit(), panel().getSelectionManager(), track, source, start, false));
        // The insertion only reports success, so the clip is fetched by its place. The result is
        // null if no clip starts there.
        return findClipOn(trackIndex, start);
    }

    // Tests call this again after a run instead of keeping the old pointer, because the command
    // may have replaced the clip object. Start times are doubles in seconds, so they match within
    // a microsecond.
    engine::AudioClipBase* findClipOn(int trackIndex, double start)
    {
        for (auto* clip : EditHelper::getAllAudioClips(edit(), {}))
            if (clip->getTrack() == engine::getAudioTracks(edit())[trackIndex] &&
                std::abs(clip->getPosition().getStart() - start) < 1.0e-6)
                return clip;
        return nullptr;
    }

    /** Presses the command's key and waits until the run has ended and its dialog closed. */
    void pressAndWait(const juce::KeyPress& key)
    {
        // The key goes to the component that has the keyboard focus, so the panel must have it
        // first.
        panel().grabKeyboardFocus();
        ui->pressKey(key);
        // The run ends later than the key press returns, so both the command and its dialog are
        // awaited before any file is read. A failed ASSERT leaves only this helper.
        ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getRegionMuteCommand()->isRunning(); }, 60000));
        ASSERT_TRUE(waitForNoModalWindow());
    }

    juce::StringArray filesInPodcast()
    {
        juce::StringArray names;
        for (auto& file : podcast().findChildFiles(juce::File::findFiles, false))
            names.add(file.getFileName());
        // A directory scan promises no order, so the names are sorted before they are compared
        // with a fixed list.
        names.sort(false);
        return names;
    }

    const juce::KeyPress muteKey{'m', juce::ModifierKeys::ctrlModifier, 0};
    const juce::KeyPress playKey{'m', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0};
};

/** Where a clip lies, which range is muted, and the part of its source that must fall silent. */
struct RangeCase
{
    // The range is in edit time and the silent part in source time. At normal speed a moment t in
    // the edit is offset + (t - clipStart) in the source.
    const char* name;
    double clipStart, offset, speedRatio;
    double rangeStart, rangeEnd;
    double silentFrom, silentTo; // source seconds
};

TEST_F(RegionMute, MuteSilencesTheRangeInTheSourcesTimeAndLeavesTheRestSounding)
{
    // In the second case, 11 s in the edit is 2 + (11 - 10) = 3 s in the source. At double speed,
    // 1.0 to 1.5 s plays the source from 2 to 3 s. In the last case the clip begins only at 5 s,
    // so a range of 4 to 6 s silences its first second.
    const RangeCase cases[] = {
        {"range inside a clip at 0", 0.0, 0.0, 1.0, 2.0, 3.0, 2.0, 3.0},
        {"clip at 10 s with offset 2 s", 10.0, 2.0, 1.0, 11.0, 12.0, 3.0, 4.0},
        {"clip playing at twice the speed", 0.0, 0.0, 2.0, 1.0, 1.5, 2.0, 3.0},
        {"range starting before the clip", 5.0, 0.0, 1.0, 4.0, 6.0, 0.0, 1.0},
    };

    int trackIndex = 0;
    for (auto& range : cases)
    {
        SCOPED_TRACE(range.name);
        // Each case gets its own track and source file, so earlier results do not affect the peaks
        // measured here.
        const auto source = writeSource("tone " + juce::String(trackIndex) + ".wav");
        auto* clip = addClip(trackIndex, source, range.clipStart);
        ASSERT_NE(clip, nullptr);
        clip->setOffset(range.offset);
        clip->setSpeedRatio(range.speedRatio);
        // Taken after offset and speed are set, so it is the position that the command itself
        // finds.
        const auto positionBefore = clip->getPosition();
        // Clips from earlier cases are still in the edit, so the selection says which one is
        // meant.
        panel().getSelectionManager().selectOnly(clip);
        EditHelper::setSelectedRange(edit(), range.rangeStart, range.rangeEnd);

        pressAndWait(muteKey);

        auto* replaced = findClipOn(trackIndex, range.clipStart);
        ASSERT_NE(replaced, nullptr);
        const auto written = replaced->getCurrentSourceFile();
        EXPECT_TRUE(isNewFileBeside(written, source)) << written.getFullPathName();
        EXPECT_EQ(replaced->getPosition().getLength(), positionBefore.getLength()) << "the clip keeps its length";
        EXPECT_EQ(replaced->getPosition().getOffset(), positionBefore.getOffset());

        EXPECT_LT(peakBetween(written, range.silentFrom + FADE_MARGIN, range.silentTo - FADE_MARGIN), SILENT);
        // The half second before the range is measured only if the source has one. In the last
        // case the silence starts at 0 and nothing comes before it.
        if (range.silentFrom > 0.5)
        {
            EXPECT_GT(peakBetween(written, range.silentFrom - 0.5, range.silentFrom - FADE_MARGIN), SOUNDING);
        }
        // The margins leave out the fades at both edges of the range, where the level is neither
        // silent nor full.
        EXPECT_GT(peakBetween(written, range.silentTo + FADE_MARGIN, range.silentTo + 0.5), SOUNDING);
        EXPECT_GT(peakBetween(source, range.silentFrom + FADE_MARGIN, range.silentTo - FADE_MARGIN), SOUNDING)
            << "the source stays as it was";
        ++trackIndex;
    }
    UiHarness::saveSnapshot(panel(), "muted");
}

TEST_F(RegionMute, PlayWithNothingSelectedSilencesAllButTheRangeInEveryClipAndUndoBringsTheSourcesBack)
{
    const auto first = writeSource("first.wav");
    const auto second = writeSource("second.wav");
    addClip(0, first, 0.0);
    addClip(1, second, 0.0);
    panel().getSelectionManager().deselectAll();
    EditHelper::setSelectedRange(edit(), 1.0, 2.0);

    pressAndWait(playKey);

    auto clips = EditHelper::getAllAudioClips(edit(), {});
    ASSERT_EQ(clips.size(), 2);
    for (auto* clip : clips)
    {
        const auto written = clip->getCurrentSourceFile();
        SCOPED_TRACE(written.getFileName().toStdString());
        // The source is chosen by the start of the written name, so the test does not depend on
        // the order in which the clips are returned.
        EXPECT_TRUE(isNewFileBeside(written, written.getFileName().startsWith("first") ? first : second));
        // Both clips start at 0 with no offset and at normal speed, so edit time and source time
        // are the same here.
        EXPECT_LT(peakBetween(written, 0.0, 1.0 - FADE_MARGIN), SILENT);
        EXPECT_GT(peakBetween(written, 1.0 + FADE_MARGIN, 2.0 - FADE_MARGIN), SOUNDING);
        EXPECT_LT(peakBetween(written, 2.0 + FADE_MARGIN, SOURCE_SECONDS), SILENT);
    }

    // Undo arrives by key as well, so the panel takes the focus back after the progress dialog.
    // The key is pressed only once, and both clips must return to their sources.
    panel().grabKeyboardFocus();
    ui->pressKey(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0));
    ASSERT_TRUE(UiHarness::waitUntil(
        [&]
        {
            juce::StringArray sources;
            for (auto* clip : EditHelper::getAllAudioClips(edit(), {}))
                sources.add(clip->getCurrentSourceFile().getFileName());
            // Sorting makes the comparison independent of the clip order.
            sources.sort(false);
            return sources == juce::StringArray{"first.wav", "second.wav"};
        }))
        << "one undo step brings back every clip with its former source";
    EXPECT_GE(project().usedInUndoFiles.size(), 2) << "the former sources are kept for undo";
}

TEST_F(RegionMute, TwoClipsOfOneSourceEachGetAFileOfTheirOwn)
{
    const auto shared = writeSource("shared.wav");
    addClip(0, shared, 0.0);
    // This clip begins at 10 s, outside the range of 1 to 2 s, so play silences all of it while
    // the first clip keeps one second. One file could not serve both.
    addClip(0, shared, 10.0);
    panel().getSelectionManager().deselectAll();
    EditHelper::setSelectedRange(edit(), 1.0, 2.0);

    pressAndWait(playKey);

    const auto early = findClipOn(0, 0.0)->getCurrentSourceFile();
    const auto late = findClipOn(0, 10.0)->getCurrentSourceFile();
    EXPECT_TRUE(isNewFileBeside(early, shared)) << early.getFullPathName();
    EXPECT_TRUE(isNewFileBeside(late, shared)) << late.getFullPathName();
    EXPECT_NE(early, late);
    // The three files are the shared source and one new file for each clip.
    EXPECT_EQ(filesInPodcast().size(), 3) << filesInPodcast().joinIntoString(", ");
}

TEST_F(RegionMute, CancellingDeletesEveryFileItMadeAndLeavesTheClips)
{
    const auto first = writeSource("first.wav");
    const auto second = writeSource("second.wav");
    addClip(0, first, 0.0);
    addClip(1, second, 0.0);
    EditHelper::setSelectedRange(edit(), 1.0, 2.0);

    // Cancel in the same turn as the start, so that the run cannot have finished first, however
    // fast the machine: files already written must go as well.
    panel().getCommandManager().invokeDirectly(Orvantis::EditCommandIDs::regionMute, false);
    // With false as its second argument, invokeDirectly runs the command before it returns, so the
    // dialog can be fetched straight away.
    auto* dialog = panel().getRegionMuteCommand()->getProgressDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getName(), "Processing...");
    dialog->closeButtonPressed();
    // Closing the dialog only asks for the cancel. The run winds down afterwards, and the folder
    // is compared once it has ended.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !panel().getRegionMuteCommand()->isRunning(); }, 60000));
    ASSERT_TRUE(waitForNoModalWindow());

    // The whole listing is compared, so a leftover file under any name would show.
    EXPECT_EQ(filesInPodcast(), juce::StringArray({"first.wav", "second.wav"}));
    EXPECT_EQ(findClipOn(0, 0.0)->getCurrentSourceFile(), first);
    EXPECT_EQ(findClipOn(1, 0.0)->getCurrentSourceFile(), second);
    EXPECT_TRUE(dialogs.getShownBoxes().empty()) << "a cancel says nothing";
}

TEST_F(RegionMute, AFailedTargetKeepsItsSourceLosesItsFileAndIsNamedInOneWarning)
{
    const auto good = writeSource("good.wav");
    const auto bad = writeSource("bad.wav");
    addClip(0, good, 0.0);
    addClip(1, bad, 0.0);
    // The clip was added while the file was still a WAV, so the first to meet the unreadable
    // content is the command.
    ASSERT_TRUE(bad.replaceWithText("no longer audio"));
    panel().getSelectionManager().deselectAll();
    EditHelper::setSelectedRange(edit(), 1.0, 2.0);

    pressAndWait(muteKey);

    // The other clip is processed in the same run and causes no message of its own.
    ASSERT_EQ(dialogs.getShownBoxes().size(), 1u) << "one warning for every failure";
    const auto& box = dialogs.getShownBoxes()[0];
    EXPECT_EQ(box.icon, juce::MessageBoxIconType::WarningIcon);
    EXPECT_TRUE(box.message.startsWith("These clips could not be processed and keep their audio:")) << box.message;
    // The line break shows that the failed clip's name starts a line below the heading.
    EXPECT_TRUE(box.message.contains("\nbad")) << box.message;
    EXPECT_EQ(findClipOn(1, 0.0)->getCurrentSourceFile(), bad) << "never pointed at a file that was not written";
    EXPECT_FALSE(filesInPodcast().contains("bad (2).wav")) << "the failed file is deleted";
    // This covers both outcomes: the good clip with its new file and the failed one with its old
    // source.
    for (auto* clip : EditHelper::getAllAudioClips(edit(), {}))
        EXPECT_TRUE(filesInPodcast().contains(clip->getCurrentSourceFile().getFileName()))
            << "no clip plays a file that is gone";
}

} // namespace
} // namespace halden::test
