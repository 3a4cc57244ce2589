#include "PadJobFixture.h"

#include "Pads/ExportSoundPadsThread.h"
#include "Pads/ImportSoundPadsThread.h"
#include "Pads/PadHelper.h"
#include "Support/CaseNames.h"

using halden::test::caseName;
using halden::test::PadJobTest;
using halden::test::SimCard;

namespace
{
const juce::String CARD_GONE = "The SD card or the cable was removed during the transfer.";
constexpr juce::int64 LARGE_SOUND_BYTES = 24 * 1024 * 1024; // a wide window for the pull
constexpr juce::int64 MID_SOUND_BYTES = 1024 * 1024;
constexpr juce::int64 OLD_SOUND_BYTES = 1000;

void writeBytes(const juce::File& file, juce::int64 bytes, char value)
{
    file.deleteFile();
    juce::FileOutputStream out(file);
    juce::HeapBlock<char> block(65536);
    std::fill(block.get(), block.get() + 65536, value);
    for (juce::int64 written = 0; written < bytes; written += 65536)
        out.write(block, (size_t) std::min<juce::int64>(65536, bytes - written));
}

bool sameContent(const juce::File& a, const juce::File& b)
{
    juce::MemoryBlock left, right;
    return a.loadFileAsData(left) && b.loadFileAsData(right) && left == right;
}

enum class Direction
{
    fromCard,
    toCard
};

enum class Pull
{
    afterTheFirstSound,
    inTheMiddleOfTheSecond
};

struct PullCase
{
    Direction direction;
    Pull pull;
};

std::string nameOf(const PullCase& c)
{
    return caseName(juce::String(c.direction == Direction::fromCard ? "from card " : "to card ")
                    + (c.pull == Pull::afterTheFirstSound ? "after the first sound" : "in the middle of the second"));
}
} // namespace

/** A card or cable pulled while "first.wav" and the large "second.wav" travel between the card and
    the project. Both exist on both sides beforehand with old content, so a sound written in place or
    cut short would show. */
class CardPull : public PadJobTest, public testing::WithParamInterface<PullCase>
{
protected:
    void SetUp() override
    {
        useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{1, "first.wav"}, {2, "second.wav"}}));
        oldCardList = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();

        // The sending side holds the new content, the receiving side old content of its own.
        if (GetParam().direction == Direction::toCard)
            addProjectSound("first.wav");
        receiving().getChildFile("first.wav").replaceWithText("old first");
        writeBytes(sending().getChildFile("second.wav"), LARGE_SOUND_BYTES, 'n');
        writeBytes(receiving().getChildFile("second.wav"), OLD_SOUND_BYTES, 'o');

        pad(0, 0)->filename = "first.wav";
        pad(0, 1)->filename = "second.wav";
        addProjectSound("kept.wav");
        pad(0, 2)->filename = "kept.wav";
        pad(0, 2)->color = "color_green";
    }

    juce::File receiving() const { return GetParam().direction == Direction::fromCard ? soundFolder : cardFile("SOUNDPAD"); }
    juce::File sending() const { return GetParam().direction == Direction::fromCard ? cardFile("SOUNDPAD") : soundFolder; }

    /** Pulls the card on the job's own thread, between two sounds, once the first has arrived
        whole; or, in the middle of the second, once its staged copy reaches a megabyte (the
        device watches for that), the job being held at its next report until the card is gone. */
    void arrangePull()
    {
        const auto firstSent = sending().getChildFile("first.wav");
        const auto firstReceived = receiving().getChildFile("first.wav");
        if (GetParam().pull == Pull::afterTheFirstSound)
        {
            onJobProgress = [this, firstSent, firstReceived](float) {
                if (device->isMounted() && firstReceived.getSize() == firstSent.getSize())
                    device->unplug();
            };
            return;
        }

        device->dropLinkWhen(Orvantis::getPartialFile(receiving().getChildFile("second.wav")), MID_SOUND_BYTES);
        const auto secondSent = sending().getChildFile("second.wav");
        const auto secondReceived = receiving().getChildFile("second.wav");
        onJobProgress = [this, secondSent, secondReceived](float) {
            if (secondReceived.getSize() != secondSent.getSize())
                return;
            for (int waited = 0; device->isMounted() && waited < 10000; waited += 5)
                juce::Thread::sleep(5);
        };
    }

    juce::String oldCardList;
};

TEST_P(CardPull, FailsWithTheCardGoneAndLeavesEveryFileWholeAndThePadsAsTheyWere)
{
    const bool fromCard = GetParam().direction == Direction::fromCard;
    arrangePull();

    std::shared_ptr<Orvantis::ProgressableJob> job;
    if (fromCard)
        job = std::make_shared<Orvantis::ImportSoundPadsThread>(*padAssign);
    else
        job = std::make_shared<Orvantis::ExportSoundPadsThread>(*padAssign);
    auto outcome = run(job);

    EXPECT_EQ(outcome.result.getErrorMessage(), CARD_GONE);
    EXPECT_EQ(outcome.completions, 1);

    // The pads are untouched: the pull never counts as sounds missing on the card.
    EXPECT_EQ(pad(0, 0)->filename.get(), "first.wav");
    EXPECT_EQ(pad(0, 1)->filename.get(), "second.wav");
    EXPECT_EQ(pad(0, 2)->filename.get(), "kept.wav");
    EXPECT_EQ(pad(0, 2)->color.get(), "color_green");

    // Each file holds its old or its whole new content: the first arrived whole, the second kept
    // its old content, nothing staged is left in the project, and the card keeps its old list.
    const auto card = device->getSnapshotFolder();
    ASSERT_TRUE(card.isDirectory()) << "the link was not dropped";
    const auto sent = fromCard ? card.getChildFile("SOUNDPAD") : soundFolder;
    const auto received = fromCard ? soundFolder : card.getChildFile("SOUNDPAD");
    EXPECT_TRUE(sameContent(received.getChildFile("first.wav"), sent.getChildFile("first.wav")));
    const auto second = received.getChildFile("second.wav");
    EXPECT_TRUE(second.getSize() == OLD_SOUND_BYTES || sameContent(second, sent.getChildFile("second.wav")))
        << "a sound was written in place";
    EXPECT_FALSE(Orvantis::getPartialFile(soundFolder.getChildFile("second.wav")).exists());
    EXPECT_EQ(card.getChildFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldCardList);

    // The link is gone with the card; the audio device comes back.
    tick();
    EXPECT_EQ(manager->getConnectedProductIndex(), -1);
    EXPECT_TRUE(runLoopUntil([this] { return audio.getCurrentAudioDevice() != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, CardPull,
                         testing::Values(PullCase{Direction::fromCard, Pull::afterTheFirstSound},
                                         PullCase{Direction::fromCard, Pull::inTheMiddleOfTheSecond},
                                         PullCase{Direction::toCard, Pull::afterTheFirstSound},
                                         PullCase{Direction::toCard, Pull::inTheMiddleOfTheSecond}),
                         [](const auto& info) { return nameOf(info.param); });
