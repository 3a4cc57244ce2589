#include "PadJobFixture.h"

#include "Pads/ExportSoundPadsThread.h"
#include "Pads/ImportSoundPadsThread.h"
#include "Pads/IncomingSoundFolder.h"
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

/** Every file below the folder, by its relative path, with its content. */
std::map<juce::String, juce::MemoryBlock> filesUnder(const juce::File& folder)
{
    std::map<juce::String, juce::MemoryBlock> files;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        entry.getFile().loadFileAsData(files[entry.getFile().getRelativePathFrom(folder)]);
    return files;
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

enum class Pulled
{
    card,
    cable
};

struct PullCase
{
    Direction direction;
    Pull pull;
    Pulled pulled;
};

std::string nameOf(const PullCase& c)
{
    return caseName(juce::String(c.pulled == Pulled::card ? "card " : "cable ")
                    + (c.direction == Direction::fromCard ? "from card " : "to card ")
                    + (c.pull == Pull::afterTheFirstSound ? "after the first sound" : "in the middle of the second"));
}

std::vector<PullCase> allPullCases()
{
    std::vector<PullCase> cases;
    for (auto pulled : {Pulled::card, Pulled::cable})
        for (auto direction : {Direction::fromCard, Direction::toCard})
            for (auto pull : {Pull::afterTheFirstSound, Pull::inTheMiddleOfTheSecond})
                cases.push_back({direction, pull, pulled});
    return cases;
}
} // namespace

/** The card or the cable pulled while "first.wav" and the large "second.wav" travel between the
    card and the project. Both exist on both sides beforehand with old content, so a sound written
    in place or cut short would show. */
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
        finalFolder().getChildFile("first.wav").replaceWithText("old first");
        writeBytes(sending().getChildFile("second.wav"), LARGE_SOUND_BYTES, 'n');
        writeBytes(finalFolder().getChildFile("second.wav"), OLD_SOUND_BYTES, 'o');

        pad(0, 0)->filename = "first.wav";
        pad(0, 1)->filename = "second.wav";
        addProjectSound("kept.wav");
        pad(0, 2)->filename = "kept.wav";
        pad(0, 2)->color = "color_green";
    }

    bool fromCard() const { return GetParam().direction == Direction::fromCard; }
    /** Where the sounds end up, and where they arrive first: the project takes them in all at once. */
    juce::File finalFolder() const { return fromCard() ? soundFolder : cardFile("SOUNDPAD"); }
    juce::File arrivals() const
    {
        return fromCard() ? Orvantis::IncomingSoundFolder::getArrivalFolder(soundFolder) : cardFile("SOUNDPAD");
    }
    juce::File sending() const { return fromCard() ? cardFile("SOUNDPAD") : soundFolder; }

    void pullNow()
    {
        if (GetParam().pulled == Pulled::card)
            device->pullCard();
        else
            device->unplug();
    }

    /** Pulls on the job's own thread, between two sounds, once the first has arrived whole; or, in
        the middle of the second, once its staged copy reaches a megabyte (the device watches for
        that), the job being held at its next report until the card is gone. */
    void arrangePull()
    {
        const auto firstSent = sending().getChildFile("first.wav");
        const auto firstReceived = arrivals().getChildFile("first.wav");
        if (GetParam().pull == Pull::afterTheFirstSound)
        {
            onJobProgress = [this, firstSent, firstReceived](float) {
                if (device->isMounted() && firstReceived.getSize() == firstSent.getSize())
                    pullNow();
            };
            return;
        }

        const auto partial = Orvantis::getPartialFile(arrivals().getChildFile("second.wav"));
        if (GetParam().pulled == Pulled::card)
            device->pullCardWhen(partial, MID_SOUND_BYTES);
        else
            device->dropLinkWhen(partial, MID_SOUND_BYTES);

        const auto secondSent = sending().getChildFile("second.wav");
        const auto secondReceived = arrivals().getChildFile("second.wav");
        onJobProgress = [this, secondSent, secondReceived](float) {
            if (secondReceived.getSize() != secondSent.getSize())
                return;
            for (int waited = 0; device->isMounted() && waited < 10000; waited += 5)
                juce::Thread::sleep(5);
        };
    }

    juce::String oldCardList;
};

TEST_P(CardPull, FailsWithTheCardGoneAndLeavesTheProjectAsItWasAndEveryCardFileWhole)
{
    arrangePull();
    const auto projectBefore = filesUnder(projectFolder);
    const auto padsBefore = padAssign->state.toXmlString();

    std::shared_ptr<Orvantis::ProgressableJob> job;
    if (fromCard())
        job = std::make_shared<Orvantis::ImportSoundPadsThread>(*padAssign);
    else
        job = std::make_shared<Orvantis::ExportSoundPadsThread>(*padAssign);
    auto outcome = run(job);

    EXPECT_EQ(outcome.result.getErrorMessage(), CARD_GONE);
    EXPECT_EQ(outcome.completions, 1);

    // The project's pads and every one of its files, sounds included, are as they were: nothing
    // arrived half, nothing is left over from the transfer.
    EXPECT_EQ(padAssign->state.toXmlString(), padsBefore);
    EXPECT_TRUE(filesUnder(projectFolder) == projectBefore) << "the project's files changed";

    // On the card each file holds its old or its whole new content, and the card keeps its old
    // list. Where the card was, nothing was written.
    const auto card = device->getSnapshotFolder();
    ASSERT_TRUE(card.isDirectory()) << "the card was not pulled";
    EXPECT_FALSE(device->getCardFolder().exists()) << "a write went where the card had been";
    if (!fromCard())
    {
        const auto onCard = card.getChildFile("SOUNDPAD");
        EXPECT_TRUE(sameContent(onCard.getChildFile("first.wav"), soundFolder.getChildFile("first.wav")));
        const auto second = onCard.getChildFile("second.wav");
        EXPECT_TRUE(second.getSize() == OLD_SOUND_BYTES || sameContent(second, soundFolder.getChildFile("second.wav")))
            << "a sound was written in place";
    }
    EXPECT_EQ(card.getChildFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldCardList);

    // The link goes with the cable and stays without the card; the audio device comes back.
    tick();
    if (GetParam().pulled == Pulled::cable)
        EXPECT_EQ(manager->getConnectedProductIndex(), -1);
    else
        EXPECT_GE(manager->getConnectedProductIndex(), 0);
    EXPECT_TRUE(runLoopUntil([this] { return audio.getCurrentAudioDevice() != nullptr; }));
}

INSTANTIATE_TEST_SUITE_P(Cases, CardPull, testing::ValuesIn(allPullCases()),
                         [](const auto& info) { return nameOf(info.param); });
