/*
 * Checks the warning shown after a recording that lost audio because the disk stalled. The first
 * test makes a real loss: it records from a simulated card, holds a write for longer than the take
 * buffers last, stops, and reads the message line by line. The second feeds a made-up loss
 * straight to the text builder and compares the result in two languages.
 */
#include "UI/Edit/EditPanelDeviceFixture.h"

#include "Core/Localization.h"
#include "UI/Edit/TakeLossWarning.h"

#include <gtest/gtest.h>

namespace halden::test
{
namespace
{

constexpr const char* LOSS_HEADER = "Some of the recording could not be written to the disk. These tracks have gaps:";

using TakeLossWarning = EditPanelDeviceTest;

TEST_F(TakeLossWarning, ARecordingThatLostAudioToAStalledDiskNamesInOneWarningEachTrackAndHowLongItsGapIs)
{
    ASSERT_NO_FATAL_FAILURE(startWithDefaultCard());
    auto* card =
        dynamic_cast<SimulatedAudioIODevice*>(engine.get().getDeviceManager().deviceManager.getCurrentAudioDevice());
    ASSERT_NE(card, nullptr);
    const auto rate = card->getCurrentSampleRate();
    auto& transport = edit().getTransport();

    // Taken before the click, and the end count after the stop, so the span between them can be
    // longer than the recording but not shorter.
    const auto beforeRecording = card->getSamplesDelivered();
    ui->click(panel().getRecordButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return transport.isRecording(); }));

    // The recording thread hangs in a take's write; every take's four-second buffer fills up.
    takeDisk.stall();
    ASSERT_TRUE(UiHarness::waitUntil([&] { return takeDisk.isHoldingAWrite(); }));
    const auto stalledAt = card->getSamplesDelivered();
    // Audio goes on arriving for over 5.5 s during the stall. With 4 s of it held by the buffer,
    // at least 1.5 s must be lost, which is the lower bound checked below.
    ASSERT_TRUE(UiHarness::waitUntil(
        [&] { return card->getSamplesDelivered() - stalledAt > (juce::int64)(5.5 * rate); }, 60000));
    takeDisk.release();
    ui->click(panel().getRecordButton());
    ASSERT_TRUE(UiHarness::waitUntil([&] { return !transport.isRecording(); }));
    const auto recordedAtMost = (double) (card->getSamplesDelivered() - beforeRecording) / rate;

    ASSERT_TRUE(UiHarness::waitUntil(
        [&] {
            // The header is compared in English, so this needs the untranslated text to be in use.
            return !dialogs.getShownBoxes().empty() && dialogs.getShownBoxes().back().message.startsWith(LOSS_HEADER);
        }));
    ASSERT_EQ(dialogs.getShownBoxes().size(), 1u) << "one warning for the whole recording";
    EXPECT_EQ(dialogs.getShownBoxes()[0].icon, juce::MessageBoxIconType::WarningIcon);

    juce::StringArray recordedTracks;
    for (auto* track : engine::getAudioTracks(edit()))
        if (!track->getClips().isEmpty())
            recordedTracks.add(track->getName());
    ASSERT_GE(recordedTracks.size(), 4) << "the device's microphone inputs all recorded";

    auto lines = juce::StringArray::fromLines(dialogs.getShownBoxes()[0].message);
    // One header line and then one line per recorded track, which is why track i is found at line
    // i + 1.
    ASSERT_EQ(lines.size(), recordedTracks.size() + 1) << dialogs.getShownBoxes()[0].message;
    for (int i = 0; i < recordedTracks.size(); ++i)
    {
        const auto& line = lines[i + 1];
        SCOPED_TRACE(line);
        EXPECT_TRUE(line.startsWith(recordedTracks[i] + ": ")) << "a line per track that lost audio, in track order";
        EXPECT_TRUE(line.endsWith(" s missing"));
        // From "Mic1: 1.6 s missing" the first cut leaves "1.6 s missing" and the second "1.6".
        // Taking the last ": " keeps a colon in a track name from spoiling the number.
        const auto seconds = line.fromLastOccurrenceOf(": ", false, false).upToFirstOccurrenceOf(" ", false, false);
        // Everything given after the buffer had filled, rounded up to a tenth.
        EXPECT_GE(seconds.getDoubleValue(), 1.5);
        // For example, 6.0 s recorded at most gives 6.0 - 4.0 + 0.1 = 2.1 s; the 0.1 allows for
        // rounding up.
        EXPECT_LE(seconds.getDoubleValue(), recordedAtMost - 4.0 + 0.1);
    }
}

TEST_F(TakeLossWarning, TheWarningReadsInTheUsersLanguage)
{
    ASSERT_NO_FATAL_FAILURE(startWithDefaultCard());
    const auto& track = *engine::getAudioTracks(edit())[0];
    // 72001 samples at 48000 Hz are just over 1.50002 s. One sample past 1.5 s shows that the text
    // rounds up, since rounding to the nearest tenth would give 1.5.
    const std::vector<engine::TakeLoss> losses{{track.itemID, {}, 72001, 48000.0}};

    const struct
    {
        const char* language;
        const char* expected;
    } cases[] = {
        {"en", "Some of the recording could not be written to the disk. These tracks have gaps:\nMic1: 1.6 s missing"},
        {"ja", "録音の一部をディスクに書き込めませんでした。次のトラックには途切れがあります:\nMic1: 1.6 秒が欠けています"},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        const Orvantis::Localization localization(c.language);
        EXPECT_EQ(Orvantis::TakeLossWarning::describe(edit(), losses), juce::String::fromUTF8(c.expected))
            << "a gap just over 1.5 s reads as 1.6 s";
    }
    // The mappings are global to the process, so they are cleared to keep the last language out of
    // later tests.
    juce::LocalisedStrings::setCurrentMappings(nullptr);
}

} // namespace
} // namespace halden::test
