/*
 * Checks how PadAssign turns a project's value tree into banks of pads and keeps both in step.
 * Constructed on a project without a PADASSIGN child, it adds a default one; otherwise it builds
 * its banks from what is stored. Model fields and tree nodes share their data, so the tests write
 * on one side and read on the other. The changed flag depends on the message loop: it is cleared
 * by a step that runs there after construction, so tests about it must let the loop run.
 */
#include "Support/MessageLoop.h"

#include <Core/IDs.h>
#include <Core/Pad.h>
#include <gtest/gtest.h>

namespace
{
using Orvantis::Pad;
using Orvantis::PadAssign;

// Default colours by position within a bank: index 0 belongs to the first pad, index 2
// ("color_red") to the third.
const char* const POSITION_COLORS[] = {"color_yellow", "color_orange", "color_red",  "color_blue",
                                       "color_lime",   "color_green",  "color_pink", "color_skyblue"};

// Builds a project that already has an assignment. The pad count applies to the first bank alone;
// later banks get 8 pads, so makeStoredAssignment(3, 10) holds 10, 8 and 8.
juce::ValueTree makeStoredAssignment(int numBanks, int padsInFirstBank)
{
    juce::ValueTree project("PROJECT");
    juce::ValueTree assign(Orvantis::IDs::PADASSIGN);

    for (int b = 0; b < numBanks; ++b)
    {
        juce::ValueTree bank(Orvantis::IDs::BANK);
        bank.setProperty(Orvantis::IDs::name, "Stored" + juce::String(b), nullptr);

        for (int p = 0; p < (b == 0 ? padsInFirstBank : 8); ++p)
            bank.appendChild(
                juce::ValueTree(Orvantis::IDs::PAD).setProperty(Orvantis::IDs::color, "color_red", nullptr), nullptr);

        assign.appendChild(bank, nullptr);
    }

    // A child of a foreign type, placed among the banks to show that it is not taken for one:
    // three stored banks must still load as three.
    assign.appendChild(juce::ValueTree("NOTABANK"), nullptr);
    project.appendChild(assign, nullptr);
    return project;
}

TEST(PadModel, AProjectWithoutAssignmentGetsTheDefaultEightByEight)
{
    juce::ValueTree project("PROJECT");
    PadAssign assign(project);

    // Comparing two ValueTrees tests whether they refer to the same node, not whether their
    // contents match. This shows that the model's own tree was attached to the project.
    ASSERT_EQ(project.getChildWithName(Orvantis::IDs::PADASSIGN), assign.state);
    ASSERT_EQ(assign.banks.size(), 8u);

    for (size_t b = 0; b < 8; ++b)
    {
        auto& bank = *assign.banks[b];
        EXPECT_EQ(bank.name.get(), "BANK" + juce::String(b + 1));
        EXPECT_EQ(bank.state, assign.state.getChild((int) b));
        ASSERT_EQ(bank.pads.size(), 8u);

        for (size_t p = 0; p < 8; ++p)
        {
            auto& pad = *bank.pads[p];
            // Indices count from 0 and names from 1: b = 1 and p = 2 give "BANK2_3".
            EXPECT_EQ(pad.name.get(), "BANK" + juce::String(b + 1) + "_" + juce::String(p + 1));
            EXPECT_EQ(pad.color.get(), POSITION_COLORS[p]);
            EXPECT_EQ(pad.playmethod.get(), "method_latch");
            EXPECT_EQ(pad.volume.get(), 0.0f);
            // An unset file name or effect has no property at all, as opposed to an empty one; the
            // count of four properties below relies on this.
            EXPECT_FALSE(pad.state.hasProperty(Orvantis::IDs::filename));
            EXPECT_FALSE(pad.state.hasProperty(Orvantis::IDs::advanced));
            EXPECT_EQ(pad.bank, &bank);
            EXPECT_EQ(pad.padAssign, &assign);
        }
    }

    auto firstPad = assign.state.getChild(0).getChild(0);
    ASSERT_EQ(firstPad.getNumProperties(), 4);
    EXPECT_EQ(firstPad.getPropertyName(0), Orvantis::IDs::name);
    EXPECT_EQ(firstPad.getPropertyName(1), Orvantis::IDs::color);
    EXPECT_EQ(firstPad.getPropertyName(2), Orvantis::IDs::playmethod);
    EXPECT_EQ(firstPad.getPropertyName(3), Orvantis::IDs::volume);
}

TEST(PadModel, AStoredAssignmentIsTakenAsFoundWithoutCountChecks)
{
    auto project = makeStoredAssignment(3, 10);
    PadAssign assign(project);

    ASSERT_EQ(assign.banks.size(), 3u);
    EXPECT_EQ(assign.banks[0]->pads.size(), 10u);
    EXPECT_EQ(assign.banks[2]->pads.size(), 8u);
    EXPECT_EQ(assign.banks[1]->name.get(), "Stored1");
    // Still one child, so the stored assignment was used and no default one was added beside it.
    EXPECT_EQ(project.getNumChildren(), 1);
}

TEST(PadModel, StoredColoursThatAreNotExactlyAKnownIdBecomeWhite)
{
    struct Case
    {
        const char* stored;
        const char* loaded;
    };

    // Only an exact match of a known id survives loading. A different case, a leading blank or an
    // empty string all lead to white.
    const Case cases[] = {
        {"color_red", "color_red"},    {"color_purple", "color_purple"}, {"color_Red", "color_white"},
        {"COLOR_BLUE", "color_white"}, {"magenta", "color_white"},       {"", "color_white"},
        {" color_red", "color_white"},
    };

    for (auto& c : cases)
    {
        auto project = makeStoredAssignment(1, 1);
        // The three getChild calls go from the assignment to the bank to the pad. The colour must
        // be written before PadAssign is constructed, because the replacement is checked as part
        // of loading.
        project.getChild(0).getChild(0).getChild(0).setProperty(Orvantis::IDs::color, c.stored, nullptr);
        PadAssign assign(project);
        EXPECT_EQ(assign.banks[0]->pads[0]->color.get(), c.loaded) << c.stored;
    }
}

TEST(PadModel, ColourTableAndLookup)
{
    struct Entry
    {
        const char* id;
        juce::uint32 argb;
    };

    const Entry expected[] = {
        {"color_yellow", 0xFFF7D436}, {"color_orange", 0xFFF29100},  {"color_red", 0xFFF03030},
        {"color_blue", 0xFF3090F0},   {"color_lime", 0xFF60C060},    {"color_green", 0xFF009060},
        {"color_pink", 0xFFF090CC},   {"color_skyblue", 0xFF90C0F0}, {"color_white", 0xFFF0F0F0},
        {"color_purple", 0xFFC060C0},
    };

    auto colors = Pad::getColors();
    ASSERT_EQ(colors.size(), std::size(expected));

    juce::ValueTree project("PROJECT");
    PadAssign assign(project);
    auto& pad = *assign.banks[0]->pads[0];

    for (size_t i = 0; i < colors.size(); ++i)
    {
        EXPECT_EQ(colors[i].id, expected[i].id);
        EXPECT_EQ(colors[i].color.getARGB(), expected[i].argb);
        // Assigning the field bypasses the check made on loading, which is how the unknown ids
        // further down can reach getColor.
        pad.color = expected[i].id;
        EXPECT_EQ(pad.getColor().getARGB(), expected[i].argb) << expected[i].id;
    }

    for (auto* unknown : {"color_Red", "magenta", ""})
    {
        pad.color = unknown;
        // The lookup falls back to 0xFFF0FFFF, which is not the 0xFFF0F0F0 of "color_white". An
        // unknown id therefore looks different depending on whether it was loaded or assigned.
        EXPECT_EQ(pad.getColor().getARGB(), 0xFFF0FFFFu) << unknown;
    }
}

TEST(PadModel, PlayMethodTable)
{
    struct Entry
    {
        int number;
        const char* id;
        const char* label;
    };

    const Entry expected[] = {
        {1, "method_latch", "Latch"},   {2, "method_pause", "Pause"},   {3, "method_replay", "RePlay"},
        {4, "method_play", "One Shot"}, {5, "method_repeat", "Repeat"}, {6, "method_touch", "Touch"},
    };

    auto methods = Pad::getPlayMethods();
    ASSERT_EQ(methods.size(), std::size(expected));

    for (size_t i = 0; i < methods.size(); ++i)
    {
        // Numbers start at 1, so the entry at index i carries number i + 1 and must not be used as
        // an index.
        EXPECT_EQ(methods[i].number, expected[i].number);
        EXPECT_EQ(methods[i].id, expected[i].id);
        EXPECT_EQ(methods[i].label, expected[i].label);
    }

    EXPECT_STREQ(PAD_ADVANCED_BLEEP, "advanced_bleep");
    EXPECT_STREQ(PAD_ADVANCED_REVERB, "advanced_reverb");
}

TEST(PadModel, AssignFileStoresTheComposedPlainNameAndDropsTheSpecialEffect)
{
    juce::ValueTree project("PROJECT");
    PadAssign assign(project);
    // Bank index 1 and pad index 2 explain the "BANK2_3" and "color_red" expected at the end.
    auto& pad = *assign.banks[1]->pads[2];
    pad.advanced = PAD_ADVANCED_REVERB;
    pad.volume = -3.5f;

    // The accented letter is written as a plain "e" followed by the combining accent U+0301 (bytes
    // CC 81). The stored name must hold the single character U+00E9 (bytes C3 A9) instead.
    auto decomposed = juce::String::fromUTF8("Caf"
                                             "e\xCC\x81"
                                             " & friends.wav");
    auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("Sound Pad");
    pad.assignFile(folder.getChildFile(decomposed));

    EXPECT_EQ(pad.filename.get(), juce::String::fromUTF8("Caf\xC3\xA9 & friends.wav"));
    EXPECT_EQ(pad.state[Orvantis::IDs::filename].toString(), pad.filename.get());
    // The effect is emptied, not removed: the property stays in the tree with an empty value,
    // unlike on a fresh pad.
    EXPECT_TRUE(pad.state.hasProperty(Orvantis::IDs::advanced));
    EXPECT_TRUE(pad.advanced.get().isEmpty());
    EXPECT_EQ(pad.name.get(), "BANK2_3");
    EXPECT_EQ(pad.volume.get(), -3.5f);
    EXPECT_EQ(pad.color.get(), "color_red");
}

TEST(PadModel, ChangedIsClearedAfterConstructionAndSetByAnyEventBelowTheAssignment)
{
    struct Case
    {
        const char* what;
        std::function<void(PadAssign&)> change;
    };

    // The cases cover each kind of tree event: a property set through a field or directly on the
    // node, a property removed, a child added and a child moved. The "extra" property has no field
    // in the model, so it shows that the whole subtree is watched.
    const Case cases[] = {
        {"cached field", [](PadAssign& a) { a.banks[0]->pads[0]->volume = 2.0f; }},
        {"uncovered pad property", [](PadAssign& a) { a.banks[7]->pads[7]->state.setProperty("extra", 1, nullptr); }},
        {"bank name", [](PadAssign& a) { a.banks[3]->name = "Jingles"; }},
        {"property removed",
         [](PadAssign& a) { a.banks[0]->pads[0]->state.removeProperty(Orvantis::IDs::volume, nullptr); }},
        {"child added", [](PadAssign& a) { a.banks[0]->state.appendChild(juce::ValueTree("X"), nullptr); }},
        {"child moved", [](PadAssign& a) { a.state.moveChild(0, 1, nullptr); }},
    };

    for (auto& c : cases)
    {
        juce::ValueTree project("PROJECT");
        PadAssign assign(project);

        // What the project does right after building the model is not the user's edit.
        assign.banks[0]->pads[0]->name = "set while the project is built";
        EXPECT_TRUE(assign.changed);
        // This has to be an ASSERT: if the flag were still set from the edit above, the check
        // after the change would pass without proving anything.
        ASSERT_TRUE(halden::test::runMessageLoopUntil([&] { return !assign.changed; })) << c.what;

        c.change(assign);
        EXPECT_TRUE(assign.changed) << c.what;
    }
}

TEST(PadModel, TheClearingStepDoesNothingOnceTheModelIsGone)
{
    {
        juce::ValueTree project("PROJECT");
        PadAssign assign(project);
    }

    // The model died before the loop could run its clearing step. Running the loop now gives that
    // step its chance; the test passes if nothing touches the destroyed object.
    halden::test::runMessageLoopFor(50);
    SUCCEED();
}

} // namespace
