/*
 * Keeps a project tree and an edit opened over its "EDIT" child; reloading turns the tree into
 * text and back, then opens a new edit on the result.
 */
#include "Support/PluginTrackFixture.h"

namespace halden::test
{

PluginTrackFixture::PluginTrackFixture(std::unique_ptr<engine::UIBehaviour> ui, const juce::String& applicationName)
    : testEngine(std::move(ui), applicationName), project(TestEngine::makeProjectTree(testEngine.get()))
{
    openEdit();
    edit->ensureNumberOfAudioTracks(1);
}

PluginTrackFixture::~PluginTrackFixture()
{
    // The edit must go while the engine it was made from still exists.
    edit.reset();
}

void PluginTrackFixture::openEdit()
{
    edit = testEngine.makeEdit(project.getChildWithName(engine::IDs::EDIT), juce::File());
}

engine::ExternalPlugin* PluginTrackFixture::insertNew(const juce::PluginDescription& description)
{
    auto plugin = edit->getPluginCache().createNewPlugin(engine::ExternalPlugin::xmlTypeName, description);
    // Records a test failure but does not end the test, so callers still have to handle null.
    EXPECT_NE(plugin, nullptr);
    if (plugin == nullptr)
        return nullptr;
    track().pluginList.insertPlugin(plugin->state, 0);
    return dynamic_cast<engine::ExternalPlugin*>(track().pluginList[0]);
}

engine::ExternalPlugin* PluginTrackFixture::saveAndReload()
{
    auto xml = project.toXmlString();
    // Closes the old edit before its tree is replaced; plug-in and track pointers obtained earlier
    // are invalid from here on.
    edit.reset();
    project = juce::ValueTree::fromXml(xml);
    openEdit();
    return dynamic_cast<engine::ExternalPlugin*>(track().pluginList[0]);
}

} // namespace halden::test
