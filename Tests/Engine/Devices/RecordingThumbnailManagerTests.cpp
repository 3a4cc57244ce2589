/*
 * Tests that the thumbnail manager shares one entry per file, whatever the case of the path, and
 * forgets it when its last holder lets go.
 */
#include "SimulatedDeviceEngine.h"

#include <gtest/gtest.h>

namespace
{

TEST(RecordingThumbnails, OneEntryPerFileIgnoringCaseWhileSomebodyHoldsIt)
{
    halden::test::SimulatedDeviceEngine sim({});
    auto& manager = sim.getEngine().getRecordingThumbnailManager();
    const juce::File take("/projects/Show/Podcast/Show_Mic1_Take_1.wav");

    auto first = manager.getThumbnailFor(take);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->file, take);
    EXPECT_EQ(first->nextSampleNum, 0);
    EXPECT_EQ(manager.getThumbnailFor(juce::File("/PROJECTS/show/podcast/show_mic1_take_1.WAV")), first);
    EXPECT_NE(manager.getThumbnailFor(take.getSiblingFile("Show_Mic1_Take_2.wav")), first);

    // Marks the entry, because a new one could be given the same address.
    first->punchInTime = 12.5;
    first = nullptr;

    auto again = manager.getThumbnailFor(take);
    EXPECT_EQ(again->punchInTime, 0.0); // a fresh entry: the old one left with its last holder
}

} // namespace
