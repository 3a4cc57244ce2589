/*
 * Runs the jobs that write pads to a simulated card, the sync of all pads and the export of a
 * single one, and checks the card's files, the text of its list and the reported outcome. A test
 * first inserts a card with useCard, then arranges pads and project sounds, and hands the job to
 * run, which returns its result and progress. The two failure suites each run one test body over a
 * table of cases, in which the old list must survive and the card must be given back.
 */
#include "PadJobFixture.h"

#include "Pads/ExportSingleSoundPadThread.h"
#include "Pads/ExportSoundPadsThread.h"
#include "Pads/PadHelper.h"

using halden::test::PadJobTest;
using halden::test::SimCard;
using Orvantis::ExportSingleSoundPadThread;
using Orvantis::ExportSoundPadsThread;

namespace
{
// A list that does not parse is recorded as a failure together with its text, but null is still
// returned, so callers must assert on the result before using it.
std::unique_ptr<juce::XmlElement> parseList(const juce::File& file)
{
    auto xml = juce::XmlDocument::parse(file.loadFileAsString());
    EXPECT_NE(xml, nullptr) << file.loadFileAsString();
    return xml;
}

// Gives the numbers in document order, which lets tests check where an item stands. A list without
// a body gives an empty array, and an item without a number an empty string.
juce::StringArray outnumbers(const juce::XmlElement& list)
{
    juce::StringArray numbers;
    if (auto* body = list.getChildByName("body"))
        for (auto* item : body->getChildIterator())
            numbers.add(item->getChildElementAllSubText("outnumber", {}));
    return numbers;
}
} // namespace

class SyncToCard : public PadJobTest
{
};

TEST_F(SyncToCard, CopiesEverySoundUnderItsExactNameAndReplacesTheListWithAll64Pads)
{
    // The names cover a space, characters that XML normally escapes, and text outside ASCII.
    const juce::String names[] = {"kick drum.wav", "R&B 'intro'.wav", "拍手.wav"};
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{5, "old.wav"}, {70, "stray.wav"}}));

    for (int i = 0; i < 3; ++i)
    {
        addProjectSound(names[i]);
        // A pad's number is bank * 8 + index + 1, so the three sounds go to numbers 2, 11 and 20,
        // in three different banks.
        pad(i, i + 1)->filename = names[i];
    }
    // Number 64, the last pad, so its volume only shows up if the list is written to its end.
    pad(7, 7)->volume = -6.5f;

    auto outcome = run(std::make_shared<ExportSoundPadsThread>(*padAssign));

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    for (const auto& name : names)
        EXPECT_EQ(cardFile("SOUNDPAD/" + name).getSize(), soundFolder.getChildFile(name).getSize()) << name;

    // The checks work on the raw text, because line ends, an absent XML declaration and an
    // unescaped ampersand would not show in a parsed tree.
    auto text = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    EXPECT_TRUE(text.contains("<fname>R&B 'intro'.wav</fname>")) << "written without escaping";
    EXPECT_TRUE(text.contains("<product>Marlune 4</product>"));
    EXPECT_TRUE(text.contains("<items>64</items>"));
    EXPECT_TRUE(text.contains("<_06volume>-6.5</_06volume>"));
    EXPECT_FALSE(text.contains("stray.wav")) << "the old list is replaced whole";
    EXPECT_EQ(text.indexOf("<?xml"), -1);
    // Checks that there are as many carriage returns as line feeds. Splitting at line feeds gives
    // one token more than there are line feeds: "a\r\nb\r\n" gives three tokens, less one is two,
    // and it holds two carriage returns.
    EXPECT_EQ(juce::StringArray::fromTokens(text, "\n", {}).size() - 1, text.retainCharacters("\r").length());

    EXPECT_EQ(outcome.progress.front(), 0.1f);
    EXPECT_EQ(outcome.progress.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    expectCardGivenBack();
}

// Pads without a sound still get their items, so the list always covers 8 banks of 8 pads, A001 to
// A064.
TEST_F(SyncToCard, AProjectWithoutSoundsStillWritesAListOf64EmptyItems)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));

    auto outcome = run(std::make_shared<ExportSoundPadsThread>(*padAssign));

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    auto list = parseList(cardFile("SOUNDPAD/marlune.ppl"));
    ASSERT_NE(list, nullptr);
    auto numbers = outnumbers(*list);
    ASSERT_EQ(numbers.size(), 64);
    EXPECT_EQ(numbers[0], "A001");
    EXPECT_EQ(numbers[63], "A064");
    expectCardGivenBack();
}

TEST_F(SyncToCard, ACardTheComputerCannotEjectFailsTheSyncAndStaysWithTheComputer)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    // The refusal is set up before the job runs, and its reason must come back at the end of the
    // job's error message.
    device->eject(halden::test::SimulatedDevice::EjectOutcome::refuse("a file is open"));

    auto outcome = run(std::make_shared<ExportSoundPadsThread>(*padAssign));

    EXPECT_EQ(outcome.result.getErrorMessage(),
              "The SD card could not be ejected, so it stays with the computer: a file is open");
    EXPECT_EQ(outcome.completions, 1);
    // expectCardGivenBack does not fit here, as it demands an idle, unmounted card. The card has
    // to stay mounted and in the computer's write state instead.
    EXPECT_TRUE(device->isMounted());
    EXPECT_EQ(device->getState(), Orvantis::SD_STATUS_APP_WRITE) << "the card went back while mounted";
    expectNoViolations();
}

// One way for the sync to fail. The arrange function runs once the card, the sound and the pad are
// ready, so it only has to break one thing. The name becomes part of the test's name, so it must
// be unique and made of characters GoogleTest accepts there.
struct SyncFailureCase
{
    const char* name;
    const char* expectedText;
    std::function<void(PadJobTest&, halden::test::SimulatedDevice&)> arrange;
};

class SyncToCardFailure : public SyncToCard, public testing::WithParamInterface<SyncFailureCase>
{
};

TEST_P(SyncToCardFailure, FailsWithItsTextKeepsTheOldListAndGivesTheCardBack)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{1, "old.wav"}}));
    // Read before the job runs, so that the list can be compared as a whole afterwards.
    auto oldList = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    addProjectSound("big.wav");
    pad(0, 0)->filename = "big.wav";
    GetParam().arrange(*this, *device);
    tick(); // the manager learns the card's figures

    auto outcome = run(std::make_shared<ExportSoundPadsThread>(*padAssign));

    EXPECT_EQ(outcome.result.getErrorMessage(), GetParam().expectedText);
    EXPECT_EQ(outcome.completions, 1);
    // Only a sync that worked may end on 1.0, so a failed one must stop short of it.
    EXPECT_NE(outcome.progress.back(), 1.0f);
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldList);
    expectCardGivenBack();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SyncToCardFailure,
    testing::Values(
        SyncFailureCase{"WriteProtected", "Could not prepare marlune for writing.",
                        [](PadJobTest&, halden::test::SimulatedDevice& d) { d.writeProtect(true); }},
        SyncFailureCase{"SoundMissing", "Failed to transfer audio file(s)",
                        [](PadJobTest& t, halden::test::SimulatedDevice&) { t.soundFolder.getChildFile("big.wav").deleteFile(); }},
        SyncFailureCase{"CardFull", "There is not enough SD capacity.",
                        [](PadJobTest& t, halden::test::SimulatedDevice& d) {
                            // The copy comes up short (its target is taken by a folder) while the
                            // device reports less free space than the sound needs.
                            d.capacity(10000);
                            // Leaves 10 free of 10000.
                            d.used(9990);
                            t.cardFile("SOUNDPAD/big.wav").createDirectory();
                        }}),
    [](const testing::TestParamInfo<SyncFailureCase>& info) { return info.param.name; });

class SinglePadExport : public PadJobTest
{
protected:
    // Must run before exportPad, since target is null until then. Bank 1 and index 2 give 1 * 8 +
    // 2 + 1 = 11, the number the lists in these tests are built around.
    void givePadASound()
    {
        addProjectSound("new sound.wav");
        target = pad(1, 2); // number 11
        target->filename = "new sound.wav";
        target->color = "red";
    }

    Outcome exportPad() { return run(std::make_shared<ExportSingleSoundPadThread>(target)); }

    std::shared_ptr<Orvantis::Pad> target;
};

TEST_F(SinglePadExport, ReplacesOnlyThePadsItemInItsPlaceAndRenewsTheHead)
{
    // The numbers are out of order on purpose: a job that sorted the list or moved the new item to
    // the end would break the expected order 40, 11, 2.
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{40, "a.wav"}, {11, "old.wav"}, {2, "b.wav"}}));
    auto listFile = cardFile("SOUNDPAD/marlune.ppl");
    // Gives the head an outdated date, which must be renewed, and pad 40's item an element of its
    // own, which must survive the rewrite.
    listFile.replaceWithText(listFile.loadFileAsString()
                                 .replace("<marker>ZARN</marker>", "<marker>ZARN</marker>\r\n    <date>1999-01-01</date>")
                                 .replace("<fname>a.wav</fname>", "<fname>a.wav</fname>\r\n      <extra>keep</extra>"));
    givePadASound();

    auto outcome = exportPad();

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_TRUE(cardFile("SOUNDPAD/new sound.wav").existsAsFile());
    auto list = parseList(listFile);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(outnumbers(*list), juce::StringArray({"A040", "A011", "A002"}));
    auto* body = list->getChildByName("body");
    // Child 1 is the second item, the place where number 11 stood before.
    EXPECT_EQ(body->getChildElement(1)->getChildElementAllSubText("fname", {}), "new sound.wav");
    EXPECT_EQ(body->getChildElement(1)->getChildElementAllSubText("_06color", {}), "red");
    EXPECT_EQ(body->getChildElement(0)->getChildElementAllSubText("extra", {}), "keep");

    auto* head = list->getChildByName("head");
    EXPECT_EQ(head->getChildElementAllSubText("items", {}), "3");
    EXPECT_EQ(head->getChildElementAllSubText("date", {}), juce::Time::getCurrentTime().formatted("%Y-%m-%d"));
    EXPECT_NE(head->getChildByName("time"), nullptr) << "a missing time is appended";
    EXPECT_EQ(head->getChildElementAllSubText("marker", {}), "ZARN");
    EXPECT_FALSE(listFile.loadFileAsString().contains("old.wav")) << "no rest of the longer old list";
    expectCardGivenBack();
}

// Number 11 is not in the list, so its item is appended and the head's count goes from 2 to 3.
TEST_F(SinglePadExport, AListWithoutThePadGetsItAtTheEndAndOneMoreItem)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {{1, "a.wav"}, {2, "b.wav"}}));
    givePadASound();

    auto outcome = exportPad();

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    auto list = parseList(cardFile("SOUNDPAD/marlune.ppl"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(outnumbers(*list), juce::StringArray({"A001", "A002", "A011"}));
    EXPECT_EQ(list->getChildByName("head")->getChildElementAllSubText("items", {}), "3");
    expectCardGivenBack();
}

// A missing list is no failure for this job, and it does not create one either: the sound is
// copied and the result is ok.
TEST_F(SinglePadExport, ACardWithoutAListGetsOnlyTheSound)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    cardFile("SOUNDPAD/marlune.ppl").deleteFile();
    givePadASound();

    auto outcome = exportPad();

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_TRUE(cardFile("SOUNDPAD/new sound.wav").existsAsFile());
    EXPECT_FALSE(cardFile("SOUNDPAD/marlune.ppl").exists());
    expectCardGivenBack();
}

struct SinglePadFailureCase
{
    const char* name;
    const char* list; // null: the brokenList card
    // soundReachesCard tells how far the job gets: with an unusable list the sound is on the card
    // all the same, while a write-protected card or a missing sound leaves none there.
    bool writeProtected, soundMissing, soundReachesCard;
    const char* expectedText;
};

class SinglePadExportFailure : public SinglePadExport, public testing::WithParamInterface<SinglePadFailureCase>
{
};

TEST_P(SinglePadExportFailure, LeavesTheListAsItWasAndGivesTheCardBack)
{
    const auto& c = GetParam();
    auto parent = folder.getFile().getChildFile("sim");
    useCard(c.list == nullptr ? SimCard::brokenList(parent) : SimCard::withDefaults(parent));
    if (c.list != nullptr)
        cardFile("SOUNDPAD/marlune.ppl").replaceWithText(c.list);
    // Read back from the card rather than taken from the case, so the comparison also works for
    // the brokenList card, whose text the case does not hold.
    auto oldList = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    givePadASound();
    device->writeProtect(c.writeProtected);
    // Has to follow givePadASound, which writes the file. The pad goes on naming a sound that the
    // project no longer has.
    if (c.soundMissing)
        soundFolder.getChildFile("new sound.wav").deleteFile();

    auto outcome = exportPad();

    EXPECT_EQ(outcome.result.getErrorMessage(), c.expectedText);
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldList);
    EXPECT_EQ(cardFile("SOUNDPAD/new sound.wav").existsAsFile(), c.soundReachesCard);
    expectCardGivenBack();
}

// A list that is there but does not parse is expected to give the "Can't find file" text, and one
// that parses but has no body the "Invalid file format" text.
INSTANTIATE_TEST_SUITE_P(
    Cases, SinglePadExportFailure,
    testing::Values(SinglePadFailureCase{"WriteProtected", "<ppl><body/></ppl>", true, false, false,
                                         "Could not prepare marlune for writing."},
                    SinglePadFailureCase{"SoundMissing", "<ppl><body/></ppl>", false, true, false,
                                         "Failed to transfer audio file(s)"},
                    SinglePadFailureCase{"ListDoesNotParse", "<ppl><body>", false, false, true,
                                         "Can't find file 'Marlune.ppl'."},
                    SinglePadFailureCase{"ListWithoutBody", nullptr, false, false, true,
                                         "Invalid file format 'Marlune.ppl'."}),
    [](const testing::TestParamInfo<SinglePadFailureCase>& info) { return info.param.name; });
