/*
 * Checks that sounds gathered in a folder beside a project's sound folder move in together or not
 * at all. The tests write arrivals through getArrivalFile, call commit and compare the sound
 * folder's files by relative path and text, short texts standing in for audio. The
 * IncomingSoundFolder lives in an inner block, so the checks after that block see what is left
 * once its destructor has run.
 */
#include "Pads/IncomingSoundFolder.h"

#include <gtest/gtest.h>

#include <map>

using Orvantis::IncomingSoundFolder;

namespace
{

// Searches subfolders too but lists files only, so an empty directory leaves no trace in the map.
std::map<juce::String, juce::String> textsIn(const juce::File& folder)
{
    std::map<juce::String, juce::String> texts;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
        texts[entry.getFile().getRelativePathFrom(folder)] = entry.getFile().loadFileAsString();
    return texts;
}

class IncomingSounds : public ::testing::Test
{
protected:
    IncomingSounds()
    {
        soundPads.createDirectory();
        soundPads.getChildFile("first.wav").replaceWithText("old first");
        soundPads.getChildFile("kept.wav").replaceWithText("kept");
    }
    // TemporaryFile does not remove a folder that still has contents, so the whole tree is deleted
    // here before the members go.
    ~IncomingSounds() override { project.getFile().deleteRecursively(); }

    juce::File incomingFolder() const { return IncomingSoundFolder::getArrivalFolder(soundPads).getParentDirectory(); }

    // Must stay declared before soundPads, whose initialiser uses it.
    juce::TemporaryFile project{juce::String(), juce::TemporaryFile::useHiddenFile};
    juce::File soundPads = project.getFile().getChildFile("Sound Pad");
};

TEST_F(IncomingSounds, ArriveBesideTheFolderAndAllMoveInReplacingTheirNamesakes)
{
    {
        IncomingSoundFolder incoming(soundPads);
        EXPECT_TRUE(incoming.getArrivalFile("first.wav").replaceWithText("new first"));
        EXPECT_TRUE(incoming.getArrivalFile("second.wav").replaceWithText("new second"));
        EXPECT_FALSE(incoming.getArrivalFile("first.wav").isAChildOf(soundPads));
        EXPECT_EQ(incoming.getArrivalFile("../first.wav"), juce::File()) << "a name never leaves the folder";

        EXPECT_TRUE(textsIn(soundPads) ==
                    (std::map<juce::String, juce::String>{{"first.wav", "old first"}, {"kept.wav", "kept"}}))
            << "nothing changes before the commit";
        EXPECT_TRUE(incoming.commit());
    }

    EXPECT_TRUE(textsIn(soundPads) == (std::map<juce::String, juce::String>{{"first.wav", "new first"},
                                                                            {"kept.wav", "kept"},
                                                                            {"second.wav", "new second"}}));
    EXPECT_FALSE(incomingFolder().exists()) << "the replaced sounds go with the folder";
}

TEST_F(IncomingSounds, AMoveThatFailsPutsBackEverySoundAsItWas)
{
    // The folder is missing from the map below, since textsIn lists files only. Whichever sound is
    // moved first, first.wav must have its old text again and new.wav must be gone.
    soundPads.getChildFile("second.wav").createDirectory(); // no sound can take this name
    const auto before = textsIn(soundPads);
    {
        IncomingSoundFolder incoming(soundPads);
        incoming.getArrivalFile("first.wav").replaceWithText("new first");
        incoming.getArrivalFile("new.wav").replaceWithText("new");
        incoming.getArrivalFile("second.wav").replaceWithText("new second");
        EXPECT_FALSE(incoming.commit());
    }

    EXPECT_TRUE(textsIn(soundPads) == before);
    EXPECT_FALSE(soundPads.getChildFile("new.wav").exists());
    EXPECT_FALSE(incomingFolder().exists());
}

TEST_F(IncomingSounds, WhatAnEarlierRunLeftIsClearedAndNeverMovesIn)
{
    // create() also makes the missing parent folders, so the leftover exists before any
    // IncomingSoundFolder does.
    IncomingSoundFolder::getArrivalFolder(soundPads).getChildFile("stale.wav").create();
    {
        IncomingSoundFolder incoming(soundPads);
        EXPECT_FALSE(IncomingSoundFolder::getArrivalFolder(soundPads).getChildFile("stale.wav").exists());
        EXPECT_TRUE(incoming.commit()) << "nothing arrived, nothing to move";
    }
    EXPECT_FALSE(soundPads.getChildFile("stale.wav").exists());
}

} // namespace
