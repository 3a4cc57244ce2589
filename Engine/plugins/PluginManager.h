#pragma once

#include "Engine/plugins/Plugin.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace engine
{

class Engine;

/** The engine's plug-in types: the built-in ones, registered by their xml type name, and the
    known external plug-ins with the formats that load them. The known list is kept in the
    settings under "knownPluginList" and saved on every change.
*/
class PluginManager : private juce::ChangeListener
{
public:
    explicit PluginManager(Engine&);
    ~PluginManager() override;

    juce::KnownPluginList knownPluginList;
    juce::AudioPluginFormatManager pluginFormatManager;

    static constexpr const char* knownPluginListKey = "knownPluginList";

    /** A factory of one built-in type. */
    struct BuiltInType
    {
        explicit BuiltInType(const juce::String& xmlTypeName) : type(xmlTypeName) {}
        virtual ~BuiltInType() = default;
        virtual Plugin::Ptr create(PluginCreationInfo) = 0;

        const juce::String type;
    };

    /** The factory of a class T with a static xmlTypeName and a PluginCreationInfo constructor. */
    template <class T>
    struct BuiltInTypeBase : public BuiltInType
    {
        BuiltInTypeBase() : BuiltInType(T::xmlTypeName) {}
        Plugin::Ptr create(PluginCreationInfo info) override { return new T(info); }
    };

    /** Registers a type; a later registration of the same name replaces the earlier one. */
    void addBuiltInType(std::unique_ptr<BuiltInType>);

    template <class T>
    void createBuiltInType()
    {
        addBuiltInType(std::make_unique<BuiltInTypeBase<T>>());
    }

    bool isKnownType(const juce::String& type) const { return findType(type) != nullptr; }

    /** The plug-in for a "PLUGIN" tree, by its "type"; null for an unknown type. */
    Plugin::Ptr createPlugin(Edit&, const juce::ValueTree&, bool isNewPlugin);

    Engine& engine;

private:
    BuiltInType* findType(const juce::String&) const;
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    std::vector<std::unique_ptr<BuiltInType>> builtInTypes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginManager)
};

} // namespace engine
