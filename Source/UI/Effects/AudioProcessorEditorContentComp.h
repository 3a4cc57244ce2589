#pragma once

#include "UI/Effects/PluginEditor.h"

#include <Engine/engine.h>

namespace Orvantis
{

/** An external plug-in's own editor, or the generic parameter editor when it has none. The
    window follows the editor's own size; the user cannot resize it.
*/
class AudioProcessorEditorContentComp : public PluginEditor
{
public:
    explicit AudioProcessorEditorContentComp(engine::ExternalPlugin&);
    ~AudioProcessorEditorContentComp() override;

    void resized() override;
    void childBoundsChanged(juce::Component*) override;
    bool allowWindowResizing() override { return false; }
    juce::ComponentBoundsConstrainer* getBoundsConstrainer() override;

    juce::AudioProcessorEditor* getEditor() const { return editor.get(); }

private:
    void followEditorSize();

    engine::ExternalPlugin& plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AudioProcessorEditorContentComp)
};

} // namespace Orvantis
