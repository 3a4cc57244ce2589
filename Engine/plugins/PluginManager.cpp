#include "Engine/plugins/PluginManager.h"

#include "Engine/hub/Engine.h"
#include "Engine/core/IDs.h"
#include "Engine/plugins/ExternalPlugin.h"
#include "Engine/plugins/VolumeAndPanPlugin.h"
#include "Engine/plugins/effects/ChorusPlugin.h"
#include "Engine/plugins/effects/CompressorPlugin.h"
#include "Engine/plugins/effects/DelayPlugin.h"
#include "Engine/plugins/effects/EqualiserPlugin.h"
#include "Engine/plugins/effects/LowPassPlugin.h"
#include "Engine/plugins/effects/PhaserPlugin.h"
#include "Engine/plugins/effects/PitchShiftPlugin.h"
#include "Engine/plugins/effects/ReverbPlugin.h"

namespace engine
{

PluginManager::PluginManager(Engine& e)
    : pluginScanner(knownPluginList, pluginFormatManager, e.getTemporaryFileManager()), engine(e)
{
    pluginFormatManager.addDefaultFormats();
    registerEngineTypes();
    loadKnownPluginList();
    knownPluginList.addChangeListener(this);
}

PluginManager::~PluginManager()
{
    knownPluginList.removeChangeListener(this);
    saveKnownPluginList();
}

void PluginManager::registerEngineTypes()
{
    createBuiltInType<VolumeAndPanPlugin>();
    createBuiltInType<EqualiserPlugin>();
    createBuiltInType<CompressorPlugin>();
    createBuiltInType<ReverbPlugin>();
    createBuiltInType<DelayPlugin>();
    createBuiltInType<ChorusPlugin>();
    createBuiltInType<PhaserPlugin>();
    createBuiltInType<PitchShiftPlugin>();
    createBuiltInType<LowPassPlugin>();
    createBuiltInType<ExternalPlugin>();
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

void PluginManager::loadKnownPluginList()
{
    if (auto xml = engine.getApplicationSettings().getXmlValue(knownPluginListKey))
        knownPluginList.recreateFromXml(*xml);
}

void PluginManager::saveKnownPluginList()
{
    if (auto xml = knownPluginList.createXml())
        engine.getApplicationSettings().setValue(knownPluginListKey, xml.get());
}

void PluginManager::changeListenerCallback(juce::ChangeBroadcaster*)
{
    saveKnownPluginList();
}

} // namespace engine
