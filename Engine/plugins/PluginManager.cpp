#include "Engine/plugins/PluginManager.h"

#include "Engine/core/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/plugins/VolumeAndPanPlugin.h"

namespace engine
{

PluginManager::PluginManager(Engine& e) : engine(e)
{
    pluginFormatManager.addDefaultFormats();
    createBuiltInType<VolumeAndPanPlugin>();

    if (auto xml = engine.getApplicationSettings().getXmlValue(knownPluginListKey))
        knownPluginList.recreateFromXml(*xml);

    knownPluginList.addChangeListener(this);
}

PluginManager::~PluginManager()
{
    knownPluginList.removeChangeListener(this);
}

void PluginManager::addBuiltInType(std::unique_ptr<BuiltInType> type)
{
    jassert(type != nullptr);
    builtInTypes.erase(std::remove_if(builtInTypes.begin(), builtInTypes.end(),
                                      [&](const auto& existing) { return existing->type == type->type; }),
                       builtInTypes.end());
    builtInTypes.push_back(std::move(type));
}

PluginManager::BuiltInType* PluginManager::findType(const juce::String& type) const
{
    for (const auto& t : builtInTypes)
        if (t->type == type)
            return t.get();

    return nullptr;
}

Plugin::Ptr PluginManager::createPlugin(Edit& edit, const juce::ValueTree& state, bool isNewPlugin)
{
    if (auto* type = findType(state[IDs::type].toString()))
        return type->create({edit, state, isNewPlugin});

    return {};
}

void PluginManager::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (auto xml = knownPluginList.createXml())
        engine.getApplicationSettings().setValue(knownPluginListKey, xml.get());
}

} // namespace engine
