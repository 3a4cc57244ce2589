#include "Engine/stretch/TimeStretchProxyManager.h"

#include "Engine/hub/Engine.h"
#include "Engine/stretch/ProxyGenerator.h"

#include <cstdio>

namespace engine
{

TimeStretchProxyManager::TimeStretchProxyManager(Engine& e) : juce::Thread("Time-stretch proxies"), engine(e)
{
    startThread();
}

TimeStretchProxyManager::~TimeStretchProxyManager()
{
    cancelPendingUpdate();
    signalThreadShouldExit();
    notify();
    stopThread(10000);
}

juce::File TimeStretchProxyManager::getProxyFolder() const
{
    return engine.getTemporaryFileManager().getTempDirectory().getChildFile("proxies");
}

juce::File TimeStretchProxyManager::getProxyFile(const juce::File& source, double speedRatio,
                                                 TimeStretcher::Mode mode) const
{
    // The size joins the key because modification times may only have whole seconds.
    auto key = source.getFullPathName() + "|" + juce::String(source.getLastModificationTime().toMilliseconds()) + "|"
               + juce::String(source.getSize()) + "|" + juce::String(speedRatio, 6) + "|" + juce::String((int) mode);
    auto stem = juce::File::createLegalFileName(source.getFileNameWithoutExtension()).substring(0, 64);
    return getProxyFolder().getChildFile(stem + "_" + juce::String::toHexString(key.hashCode64()) + ".wav");
}

std::optional<AudioFileInfo> TimeStretchProxyManager::predictInfo(const juce::File& source, double speedRatio) const
{
    auto sourceInfo = engine.getAudioFileManager().getInfo({engine, source});

    if (!sourceInfo.wasParsedOk || sourceInfo.numChannels <= 0 || sourceInfo.sampleRate <= 0.0)
        return std::nullopt;

    AudioFileInfo info;
    info.wasParsedOk = true;
    info.sampleRate = sourceInfo.sampleRate;
    info.numChannels = ProxyGenerator::getProxyChannels(sourceInfo.numChannels);
    info.lengthInSamples = ProxyGenerator::getProxyLength(sourceInfo.lengthInSamples, speedRatio);
    info.bitsPerSample = 32;
    return info;
}

void TimeStretchProxyManager::requestProxy(const juce::File& source, double speedRatio, TimeStretcher::Mode mode)
{
    auto proxy = getProxyFile(source, speedRatio, mode);

    if (proxy.existsAsFile() || isPending(proxy))
        return;

    auto info = predictInfo(source, speedRatio);

    if (!info)
        return;

    {
        const juce::ScopedLock sl(lock);
        pending[proxy.getFullPathName()] = *info;
        queue.push_back({source, proxy, speedRatio, mode});
    }

    notify();
}

juce::Result TimeStretchProxyManager::makeProxyNow(const juce::File& source, double speedRatio,
                                                   TimeStretcher::Mode mode, const std::function<bool()>& shouldStop)
{
    auto proxy = getProxyFile(source, speedRatio, mode);

    if (proxy.existsAsFile())
        return juce::Result::ok();

    return generate({source, proxy, speedRatio, mode}, shouldStop);
}

juce::Result TimeStretchProxyManager::generate(const Request& request, const std::function<bool()>& shouldStop)
{
    std::unique_ptr<juce::AudioFormatReader> reader(
        engine.getAudioFileFormatManager().readFormats.createReaderFor(request.source));

    if (reader == nullptr)
        return juce::Result::fail("Cannot read " + request.source.getFullPathName());

    if (!getProxyFolder().createDirectory())
        return juce::Result::fail("Cannot create " + getProxyFolder().getFullPathName());

    // Written under a private name and moved into place, so nobody ever opens half a proxy,
    // even when a render and the proxy thread make the same one.
    auto partial = request.proxy.getSiblingFile(request.proxy.getFileNameWithoutExtension() + "_"
                                                + juce::Uuid().toString() + ".part");
    auto result = ProxyGenerator::generate(*reader, partial, request.speedRatio, request.mode,
                                           *engine.getAudioFileFormatManager().getWavFormat(), shouldStop);

    // rename() replaces atomically, where File::moveFileTo deletes first and leaves a moment
    // in which a reader finds no proxy at all.
    if (result.wasOk()
        && std::rename(partial.getFullPathName().toRawUTF8(), request.proxy.getFullPathName().toRawUTF8()) != 0)
        result = juce::Result::fail("Cannot write " + request.proxy.getFullPathName());

    partial.deleteFile();
    return result;
}

bool TimeStretchProxyManager::isPending(const juce::File& proxyFile) const
{
    const juce::ScopedLock sl(lock);
    return pending.count(proxyFile.getFullPathName()) > 0;
}

std::optional<AudioFileInfo> TimeStretchProxyManager::getPendingInfo(const juce::File& proxyFile) const
{
    const juce::ScopedLock sl(lock);
    auto found = pending.find(proxyFile.getFullPathName());
    return found != pending.end() ? std::optional<AudioFileInfo>(found->second) : std::nullopt;
}

void TimeStretchProxyManager::run()
{
    while (!threadShouldExit())
    {
        std::optional<Request> next;

        {
            const juce::ScopedLock sl(lock);

            if (!queue.empty())
            {
                next = queue.front();
                queue.pop_front();
            }
        }

        if (!next)
        {
            wait(-1);
            continue;
        }

        if (!next->proxy.existsAsFile())
            generate(*next, [this] { return threadShouldExit(); });

        {
            const juce::ScopedLock sl(lock);
            pending.erase(next->proxy.getFullPathName());
            finished.add(next->proxy);
        }

        triggerAsyncUpdate();
    }
}

void TimeStretchProxyManager::handleAsyncUpdate()
{
    juce::Array<juce::File> done;

    {
        const juce::ScopedLock sl(lock);
        done.swapWith(finished);
    }

    for (auto& proxy : done)
        listeners.call([&proxy](Listener& l) { l.proxyFinished(proxy); });
}

} // namespace engine
