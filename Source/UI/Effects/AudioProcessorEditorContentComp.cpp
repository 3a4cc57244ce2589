/*
 * Hosts a plug-in's editor as its only child and keeps the two sizes equal in both directions. A
 * change of the editor's bounds resizes this component, whose resized() then sets the editor's
 * bounds again. The exchange ends once the sizes agree, because setting an unchanged size triggers
 * nothing.
 */
#include "UI/Effects/AudioProcessorEditorContentComp.h"

namespace Orvantis
{

namespace
{
constexpr int minimumSide = 8;
}

AudioProcessorEditorContentComp::AudioProcessorEditorContentComp(engine::ExternalPlugin& externalPlugin)
    : plugin(externalPlugin)
{
    if (auto* instance = plugin.getAudioPluginInstance())
    {
        editor.reset(instance->getActiveEditor() != nullptr ? instance->getActiveEditor()
                                                            : instance->createEditorIfNeeded());
        if (editor == nullptr)
            editor = std::make_unique<juce::GenericAudioProcessorEditor>(*instance);

        addAndMakeVisible(*editor);
    }

    followEditorSize();
}

AudioProcessorEditorContentComp::~AudioProcessorEditorContentComp()
{
    // The instance forgets an editor only when the editor itself goes.
    editor.reset();
}

void AudioProcessorEditorContentComp::followEditorSize()
{
    // Neither side goes below the minimum: an editor of 400 by 5 gives 400 by 8, and resized()
    // then stretches the editor to match. Without an editor the component is a square of 8.
    if (editor == nullptr)
        setSize(minimumSide, minimumSide);
    else
        setSize(juce::jmax(minimumSide, editor->getWidth()), juce::jmax(minimumSide, editor->getHeight()));
}

void AudioProcessorEditorContentComp::resized()
{
    if (editor != nullptr)
        editor->setBounds(getLocalBounds());
}

void AudioProcessorEditorContentComp::childBoundsChanged(juce::Component* child)
{
    if (child != editor.get())
        return;

    plugin.edit.pluginChanged(plugin);
    followEditorSize();
}

juce::ComponentBoundsConstrainer* AudioProcessorEditorContentComp::getBoundsConstrainer()
{
    if (editor == nullptr || allowWindowResizing())
        return nullptr;
    return editor->getConstrainer();
}

} // namespace Orvantis
