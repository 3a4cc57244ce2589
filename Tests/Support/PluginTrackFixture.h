#pragma once

#include "Support/TestEngine.h"

#include <gtest/gtest.h>

namespace halden::test
{

/** An edit of one audio track over an engine of the test's own, for tests that put external
    plug-ins on that track and check what survives storing the document and opening it again. */
class PluginTrackFixture : public testing::Test
{
protected:
    PluginTrackFixture(std::unique_ptr<engine::UIBehaviour>, const juce::String& applicationName);
    ~PluginTrackFixture() override;

    /** Opens an edit over the document's "EDIT" tree, replacing the current one. */
    void openEdit();

    engine::PluginManager& manager() { return testEngine.get().getPluginManager(); }
    engine::AudioTrack& track() { return *engine::getAudioTracks(*edit)[0]; }

    /** A new external plug-in, inserted at the front of the track; null when it cannot be made. */
    engine::ExternalPlugin* insertNew(const juce::PluginDescription&);

    /** Stores the document as text and opens it again; answers the plug-in at the front. */
    engine::ExternalPlugin* saveAndReload();

    TestEngine testEngine;
    juce::ValueTree project;
    std::shared_ptr<engine::Edit> edit;
};

} // namespace halden::test
