#pragma once

#include "Engine/plugins/Plugin.h"
#include "Engine/plugins/PluginScanner.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace engine
{

class Engine;

/** The engine's plug-in types: the built-in ones, registered by their xml type name, and the
    known external plug-ins with the formats that load them and the scanner that finds them.

    It registers the engine's own types ("volume", the eight built-in effects and "vst"). The
    known list is kept in the settings under "knownPluginList": read when the manager is made,
    written on every change (whoever made it: a scan, or the application's plug-in list
    component) and once more when the manager goes, so a change still queued is not lost.
*/
class PluginManager : private juce::ChangeListener
{
public:
    explicit PluginManager(Engine&);
    ~PluginManager() override;

    juce::KnownPluginList knownPluginList;
    juce::AudioPluginFormatManager pluginFormatManager;
    PluginScanner pluginScanner;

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
    void registerEngineTypes();
    void loadKnownPluginList();
    void saveKnownPluginList();
    void changeListenerCallback(juce::ChangeBroadcaster*) override;

    std::vector<std::unique_ptr<BuiltInType>> builtInTypes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginManager)
};

} // namespace engine
