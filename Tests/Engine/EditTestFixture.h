#pragma once

#include "Support/MessageLoop.h"
#include "Support/TestEngine.h"
#include "Support/TestWavFiles.h"

#include <Engine/engine.h>
#include <gtest/gtest.h>

namespace halden::test
{

/** An engine and an edit over a project in a private folder "Project" ("Show.vmq"),
    with WAV fixtures written into its "Podcast" folder.
*/
class EditTest : public ::testing::Test
{
public:
    EditTest();
    ~EditTest() override;

    /** Builds a fresh edit over the project's "EDIT" tree (dropping the old one first). */
    void reopenEdit();

    engine::AudioTrack& audioTrack(int index) const;

    /** A WAV of the given length in the project's Podcast folder. */
    juce::File recording(const juce::String& name, double seconds = 30.0, int channels = 1) const;

    /** Inserts a clip of a fresh 30 s recording at [start, start + length) with the offset. */
    engine::WaveAudioClip::Ptr addClip(engine::AudioTrack&, const juce::String& name, double start, double length,
                                       double offset = 0.0) const;

    juce::String editXml() const { return edit->state.toXmlString(); }

    /** Ends the current undo transaction, as a pause in editing does. */
    void endTransaction() const { edit->getUndoManager().beginNewTransaction(); }

    TestWavFiles wavs;
    TestEngine testEngine;
    juce::File projectFolder, projectFile;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;
};

} // namespace halden::test
