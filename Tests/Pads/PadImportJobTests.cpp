/*
 * Runs the jobs that set pads from a simulated card, for all pads or a single one, and the job
 * that restores the default sounds, then checks the pads, the project's sound folder and the card.
 * Card lists are mostly built with item(), which describes one entry, and the job goes through the
 * fixture's run. An import brings sounds from the card into the project, while a restore puts the
 * defaults into both the project and the card's list. The two imports treat repeated numbers,
 * empty colours and a missing list differently, so their expectations must not be mixed up.
 */
#include "PadJobFixture.h"

#include "Core/AssetUtility.h"
#include "Pads/ImportSingleSoundPadThread.h"
#include "Pads/ImportSoundPadsThread.h"
#include "Pads/IncomingSoundFolder.h"
#include "Pads/RestoreSoundPadsThread.h"
#include "Support/TemporaryAssetFolder.h"

using halden::test::PadJobTest;
using halden::test::SimCard;

namespace
{
// Takes numbers outside 1 to 64 as well, for items that no pad should receive. The play method is
// fixed, and tests look for it to see that a pad took its item.
SimCard::Pad item(int number, const char* fname, const char* color = "color_red", const char* volume = "-3.5",
                  const char* advanced = "")
{
    SimCard::Pad pad(number, fname);
    pad.color = color;
    pad.volume = volume;
    pad.playmethod = "method_loop";
    pad.advanced = advanced;
    return pad;
}

// Looks through the desktop's top-level components and returns the first alert box, or null when
// none is open.
juce::AlertWindow* findAlertWindow()
{
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*>(juce::Desktop::getInstance().getComponent(i)))
            return alert;
    return nullptr;
}
} // namespace

class ReceiveFromCard : public PadJobTest
{
protected:
    Outcome receive() { return run(std::make_shared<Orvantis::ImportSoundPadsThread>(*padAssign)); }
};

TEST_F(ReceiveFromCard, SetsEveryPadFromTheListAndCopiesTheSounds)
{
    // The list names this sound, but the file is not put on the card.
    auto missing = item(9, "missing.wav");
    missing.soundOnCard = false;
    // Number 1 comes twice, to show which item wins, and 70 and 0 lie outside the 64 pads, so
    // neither their settings nor their sounds may arrive.
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"),
                              {item(1, "first.wav"), item(1, "later.wav", "color_blue", "2.0", "advanced_bleep"),
                               missing, item(10, "plain.wav", ""), item(70, "nowhere.wav"), item(0, "zero.wav")}));
    // The state before the import: a name, which the list does not carry and which must be kept, a
    // file name on number 46 (5 * 8 + 5 + 1), which the list does not mention, and a project sound
    // that shares its name with one on the card.
    pad(0, 0)->name = "Kept name";
    pad(5, 5)->filename = "stale.wav";
    soundFolder.getChildFile("later.wav").replaceWithText("the project's old sound");

    auto outcome = receive();

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ(pad(0, 0)->filename.get(), "later.wav") << "the later item of a number wins";
    EXPECT_EQ(pad(0, 0)->color.get(), "color_blue");
    EXPECT_FLOAT_EQ(pad(0, 0)->volume.get(), 2.0f);
    EXPECT_EQ(pad(0, 0)->advanced.get(), "advanced_bleep");
    EXPECT_EQ(pad(0, 0)->name.get(), "Kept name");
    EXPECT_TRUE(soundFolder.getChildFile("later.wav").hasIdenticalContentTo(cardFile("SOUNDPAD/later.wav")))
        << "the card's sound replaces the project's";
    EXPECT_FALSE(Orvantis::IncomingSoundFolder::getArrivalFolder(soundFolder).getParentDirectory().exists())
        << "nothing is left beside the project's sounds";

    // Number 9 is bank 1, index 0. It loses only its file name, and the other settings of its item
    // still apply.
    EXPECT_EQ(pad(1, 0)->filename.get(), "") << "a sound the card lacks leaves the pad without one";
    EXPECT_EQ(pad(1, 0)->color.get(), "color_red");
    // Number 10 is bank 1, index 1, and the fallback colour goes by the index within the bank.
    EXPECT_EQ(pad(1, 1)->color.get(), Orvantis::Pad::getColors()[1].id) << "no colour: the colour of its position";
    EXPECT_EQ(pad(1, 1)->playmethod.get(), "method_loop");

    EXPECT_EQ(pad(5, 5)->filename.get(), "") << "a pad the list does not name is reset";
    EXPECT_EQ(pad(5, 5)->playmethod.get(), Orvantis::Pad::getPlayMethods().front().id);
    EXPECT_FALSE(soundFolder.getChildFile("nowhere.wav").exists());
    EXPECT_FALSE(soundFolder.getChildFile("zero.wav").exists());

    // Only the range is checked here, not that the progress keeps rising.
    for (auto p : outcome.progress)
        EXPECT_TRUE(p >= 0.0f && p <= 1.0f);
    expectCardGivenBack();
}

// For the import of all pads a missing list counts as an empty one: the job succeeds and the pads
// go back to their defaults. The import of a single pad fails in the same situation.
TEST_F(ReceiveFromCard, ACardWithoutAListResetsEveryPad)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    cardFile("SOUNDPAD/marlune.ppl").deleteFile();
    pad(2, 3)->filename = "x.wav";
    pad(2, 3)->volume = 4.0f;

    auto outcome = receive();

    ASSERT_TRUE(outcome.result.wasOk());
    EXPECT_EQ(pad(2, 3)->filename.get(), "");
    EXPECT_EQ(pad(2, 3)->volume.get(), 0.0f);
    EXPECT_EQ(pad(2, 3)->color.get(), Orvantis::Pad::getColors()[3].id);
    expectCardGivenBack();
}

TEST_F(ReceiveFromCard, NamesThatLeaveTheSoundFolderStayInIt)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {item(1, "../../escape.wav")}));
    // Puts a sound under the bare name on the card, because a pad whose sound the card lacks would
    // end up without a file name.
    cardFile("SOUNDPAD/escape.wav").replaceWithText("not a sound, but plain");

    auto outcome = receive();

    ASSERT_TRUE(outcome.result.wasOk());
    EXPECT_EQ(pad(0, 0)->filename.get(), "escape.wav");
    EXPECT_TRUE(soundFolder.getChildFile("escape.wav").existsAsFile());
    // Two steps up from the sound folder is the parent of the project folder, which is where the
    // name would have led if it had been used as it stands.
    EXPECT_FALSE(projectFolder.getParentDirectory().getChildFile("escape.wav").exists());
    expectCardGivenBack();
}

// One way for reading the card to fail. The list is written to the card only when the card can be
// handed over. It is a std::string because one case builds a text of several megabytes.
struct ReadFailureCase
{
    const char* name;
    bool cardNotHandedOver;
    std::string list;
    const char* expectedText;
};

class ReceiveFromCardFailure : public ReceiveFromCard, public testing::WithParamInterface<ReadFailureCase>
{
};

TEST_P(ReceiveFromCardFailure, ChangesNoPadAndGivesTheCardBack)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    if (GetParam().cardNotHandedOver)
        device->neverReach(Orvantis::SD_STATUS_APP_READ);
    else
        cardFile("SOUNDPAD/marlune.ppl").replaceWithText(GetParam().list);
    pad(0, 0)->filename = "mine.wav";
    // A ValueTree only refers to shared data, so a plain copy would change along with the pads and
    // the comparison would prove nothing.
    auto before = padAssign->state.createCopy();

    // Both imports must fail with the same text. They run one after the other on the same card, so
    // the second also shows that the card can be taken again after a failure.
    for (auto job : std::vector<std::shared_ptr<Orvantis::ProgressableJob>>{
             std::make_shared<Orvantis::ImportSoundPadsThread>(*padAssign),
             std::make_shared<Orvantis::ImportSingleSoundPadThread>(pad(0, 0))})
    {
        auto outcome = run(job);
        EXPECT_EQ(outcome.result.getErrorMessage(), GetParam().expectedText);
        EXPECT_TRUE(padAssign->state.isEquivalentTo(before));
        expectCardGivenBack();
    }
}

// The oversized list is well formed and has a body padded with 3 * 1024 * 1024 = 3145728 spaces,
// so its size is what makes it fail, with the same text as a list that does not parse.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiveFromCardFailure,
    testing::Values(ReadFailureCase{"CardNotHandedOver", true, "", "Could not prepare marlune for loading."},
                    ReadFailureCase{"ListDoesNotParse", false, "", "Can't find file 'Marlune.ppl'."},
                    ReadFailureCase{"ListWithoutBody", false, "<ppl><head/></ppl>", "Invalid file format 'Marlune.ppl'."},
                    ReadFailureCase{"ListTooLarge", false,
                                    "<ppl><body>" + std::string(3 * 1024 * 1024, ' ') + "</body></ppl>",
                                    "Can't find file 'Marlune.ppl'."}),
    [](const testing::TestParamInfo<ReadFailureCase>& info) { return info.param.name; });

class SinglePadImport : public PadJobTest
{
protected:
    /** Runs the job, holding it at its last report until the message thread has caught up with
        what it posted before (the box telling of a pad without an item): the card's give-back
        needs the message thread for the ejection, and on the test's fast clock it would give up
        while the box is being built on a loaded machine. */
    Outcome receive(int bank, int index)
    {
        onJobProgress = [](float progress) {
            if (progress >= 0.8f)
                waitForMessageThread();
        };
        return run(std::make_shared<Orvantis::ImportSingleSoundPadThread>(pad(bank, index)));
    }

    // Must not be called on the message thread, which would then wait for itself until the time
    // runs out. Messages are handled in the order they were posted, so once this one has run,
    // those posted before it have run too.
    static void waitForMessageThread()
    {
        // Shared with the callback, which may still run after the wait has timed out and this
        // function has returned.
        auto caughtUp = std::make_shared<juce::WaitableEvent>(true);
        juce::MessageManager::callAsync([caughtUp] { caughtUp->signal(); });
        EXPECT_TRUE(caughtUp->wait(30000)) << "the message thread did not run";
    }
};

// Bank 1, index 2 is number 11, which the list holds twice. The first item wins here, whereas the
// import of all pads takes the last, and an empty colour is taken over instead of being replaced
// by the colour of the position.
TEST_F(SinglePadImport, TakesTheFirstItemOfThePadsNumber)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"),
                              {item(1, "other.wav"), item(11, "mine.wav", ""), item(11, "second.wav")}));

    auto outcome = receive(1, 2);

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ(pad(1, 2)->filename.get(), "mine.wav");
    EXPECT_EQ(pad(1, 2)->color.get(), "") << "an empty colour stays empty";
    EXPECT_EQ(pad(1, 2)->playmethod.get(), "method_loop");
    EXPECT_TRUE(soundFolder.getChildFile("mine.wav").existsAsFile());
    EXPECT_FALSE(soundFolder.getChildFile("second.wav").exists());
    EXPECT_EQ(pad(0, 0)->filename.get(), "");
    EXPECT_EQ(findAlertWindow(), nullptr);
    expectCardGivenBack();
}

// An effect alone is enough for an item to count, so it is applied as a whole and its empty file
// name replaces the pad's old one.
TEST_F(SinglePadImport, AnItemWithOnlyAnEffectSetsItAndEmptiesTheFileName)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {item(3, "", "color_blue", "1.0", "advanced_reverb")}));
    pad(0, 2)->filename = "old.wav";

    auto outcome = receive(0, 2);

    ASSERT_TRUE(outcome.result.wasOk());
    EXPECT_EQ(pad(0, 2)->advanced.get(), "advanced_reverb");
    EXPECT_EQ(pad(0, 2)->filename.get(), "");
    expectCardGivenBack();
}

TEST_F(SinglePadImport, NoItemForThePadTellsTheUserAndChangesNothing)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {item(1, "other.wav"), item(5, "")}));
    pad(0, 4)->filename = "mine.wav";

    // Index 3 is number 4, which the list does not name. Index 4 is number 5, which is listed but
    // counts as having no item. Both must bring up the box and leave the pad alone.
    for (int index : {3, 4})
    {
        auto outcome = receive(0, index);

        ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
        // The box is built on the message thread and may appear only after the job is done, so the
        // loop runs until it is there.
        EXPECT_TRUE(runLoopUntil([] { return findAlertWindow() != nullptr; }));
        if (auto* alert = findAlertWindow())
        {
            EXPECT_EQ(alert->getAlertType(), juce::MessageBoxIconType::InfoIcon);
            // The box is taken down here so that the next round cannot find this one and pass
            // without a box of its own.
            alert->exitModalState(0);
            delete alert;
        }
        EXPECT_EQ(pad(0, 4)->filename.get(), "mine.wav");
        expectCardGivenBack();
    }
}

// Unlike the import of all pads, which succeeds and resets them, this job reports the missing list
// as an error.
TEST_F(SinglePadImport, NoListOnTheCardIsAFailure)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    cardFile("SOUNDPAD/marlune.ppl").deleteFile();

    EXPECT_EQ(receive(0, 0).result.getErrorMessage(), "File is not assigned");
    expectCardGivenBack();
}

class DefaultSounds : public PadJobTest
{
protected:
    Outcome restore() { return run(std::make_shared<Orvantis::RestoreSoundPadsThread>(*padAssign)); }

    // The application's own assets are used, so the names, colours and counts expected below
    // depend on the default list in that folder and must change along with it.
    Orvantis::ScopedAssetDirectory appAssets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
};

TEST_F(DefaultSounds, RestoresTheFirstBankInTheProjectAndMergesItIntoTheCardsList)
{
    // Number 3 lies in the first bank, 1 to 8, so its item gives way to a default one. Number 12
    // lies outside it and is kept, which makes 8 + 1 = 9 items, with A012 last although it came
    // first on the card.
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {item(12, "b2.wav"), item(3, "gone.wav")}));
    // Number 9, the first pad of the second bank, which the restore must not touch.
    pad(1, 0)->filename = "bank2.wav";

    auto outcome = restore();

    ASSERT_TRUE(outcome.result.wasOk()) << outcome.result.getErrorMessage();
    EXPECT_EQ(pad(0, 0)->filename.get(), "Applause.wav");
    EXPECT_EQ(pad(0, 0)->color.get(), "color_yellow");
    EXPECT_TRUE(soundFolder.getChildFile("Applause.wav").existsAsFile());
    EXPECT_EQ(pad(1, 0)->filename.get(), "bank2.wav");
    EXPECT_TRUE(cardFile("SOUNDPAD/Applause.wav").existsAsFile());

    auto list = juce::XmlDocument::parse(cardFile("SOUNDPAD/marlune.ppl"));
    ASSERT_NE(list, nullptr);
    auto* body = list->getChildByName("body");
    juce::StringArray numbers;
    for (auto* child : body->getChildIterator())
        numbers.add(child->getChildElementAllSubText("outnumber", {}));
    EXPECT_EQ(numbers, juce::StringArray({"A001", "A002", "A003", "A004", "A005", "A006", "A007", "A008", "A012"}));
    EXPECT_EQ(list->getChildByName("head")->getChildElementAllSubText("items", {}), "9");
    EXPECT_EQ(list->getChildByName("head")->getChildElementAllSubText("marker", {}), "ZARN");
    expectCardGivenBack();
}

// Where the export of a single pad leaves a card without a list as it is, the restore writes a new
// one, with a head and the 8 items of the first bank.
TEST_F(DefaultSounds, ACardWithoutAListGetsANewOneWithAHead)
{
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    cardFile("SOUNDPAD/marlune.ppl").deleteFile();

    ASSERT_TRUE(restore().result.wasOk());

    auto list = juce::XmlDocument::parse(cardFile("SOUNDPAD/marlune.ppl"));
    ASSERT_NE(list, nullptr);
    auto* head = list->getChildByName("head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getChildElementAllSubText("product", {}), "Marlune 4");
    EXPECT_EQ(head->getChildElementAllSubText("items", {}), "8");
    EXPECT_EQ(list->getChildByName("body")->getNumChildElements(), 8);
    expectCardGivenBack();
}

// The project's pads are restored even though the card is refused, so an error from this job does
// not mean that nothing changed.
TEST_F(DefaultSounds, ACardThatCannotBeTakenLeavesTheProjectRestored)
{
    useCard(SimCard::withPads(folder.getFile().getChildFile("sim"), {item(1, "mine.wav")}));
    auto oldList = cardFile("SOUNDPAD/marlune.ppl").loadFileAsString();
    device->writeProtect(true);

    auto outcome = restore();

    EXPECT_EQ(outcome.result.getErrorMessage(), "Could not prepare marlune for writing.");
    EXPECT_EQ(pad(0, 0)->filename.get(), "Applause.wav");
    EXPECT_EQ(cardFile("SOUNDPAD/marlune.ppl").loadFileAsString(), oldList);
    expectCardGivenBack();
}

class BrokenDefaultSounds : public PadJobTest
{
protected:
    halden::test::TemporaryAssetFolder assets;
};

TEST_F(BrokenDefaultSounds, FailBeforeAnyPadChanges)
{
    // This list parses but has no body. It has to be in place before the job runs, which must find
    // it broken before it touches a pad.
    assets.addText("Sounds/DefaultSounds/marlune.ppl", "<ppl><head/></ppl>");
    useCard(SimCard::withDefaults(folder.getFile().getChildFile("sim")));
    pad(0, 0)->filename = "mine.wav";

    auto outcome = run(std::make_shared<Orvantis::RestoreSoundPadsThread>(*padAssign));

    EXPECT_EQ(outcome.result.getErrorMessage(), "The Default Sounds assets are broken");
    EXPECT_EQ(pad(0, 0)->filename.get(), "mine.wav");
    expectCardGivenBack();
}
