/*
 * Proxies are made either by the background thread, which works through a queue, or by a caller
 * that needs one at once. Both go through claim(), generate() and finishMaking(), in that order,
 * so a proxy has one maker at a time. One mutex guards the queue, the pending information, the set
 * of proxies being made and the list of finished ones, and it is not held during the slow
 * stretching. Finished proxies are collected under that lock and announced later on the message
 * thread.
 */
#include "Engine/stretch/TimeStretchProxyManager.h"

#include "Engine/hub/Engine.h"
#include "Engine/stretch/ProxyGenerator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace engine
{

TimeStretchProxyManager::TimeStretchProxyManager(Engine& e) : juce::Thread("Time-stretch proxies"), engine(e)
{
    startThread();
}

TimeStretchProxyManager::~TimeStretchProxyManager()
{
    // The thread may be asleep in run() with no timeout, so it is woken to see the exit flag. The
    // same flag is the stop condition of a stretch in progress. The pending update is cancelled
    // last, since the thread could trigger another until it has ended.
    signalThreadShouldExit();
    notify();
    stopThread(10000);
    cancelPendingUpdate();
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
    // The stem only makes the file name readable and is cut to 64 characters to keep it short. The
    // hash of the key tells apart sources with the same name as well as different speeds and
    // modes.
    auto stem = juce::File::createLegalFileName(source.getFileNameWithoutExtension()).substring(0, 64);
    return getProxyFolder().getChildFile(stem + "_" + juce::String::toHexString(key.hashCode64()) + ".wav");
}

// The prediction uses the same length and channel functions as the generator, so what a clip is
// told while waiting matches the finished file. A stereo source of 96000 frames at speed 2 is
// predicted as 48000 frames in two channels. The two must be changed together.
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

    // Clips sharing a source, speed and mode share one proxy path, so a repeated request ends
    // here.
    if (proxy.existsAsFile() || isPending(proxy))
        return;

    auto info = predictInfo(source, speedRatio);

    if (!info)
        return;

    {
        // Both entries are made under one lock, so the thread can't take a request before its
        // information is visible to getPendingInfo().
        const std::lock_guard<std::mutex> sl(lock);
        pending[proxy.getFullPathName()] = *info;
        queue.push_back({source, proxy, speedRatio, mode});
    }

    // A notification sent while the thread is busy is remembered, so its next wait returns at once
    // and the queue is looked at again.
    notify();
}

juce::Result TimeStretchProxyManager::makeProxyNow(const juce::File& source, double speedRatio,
                                                   TimeStretcher::Mode mode, const std::function<bool()>& shouldStop)
{
    Request request{source, getProxyFile(source, speedRatio, mode), speedRatio, mode};

    // As this call waits for another maker, madeElsewhere does not occur here and is listed to
    // complete the switch.
    switch (claim(request.proxy, true, shouldStop))
    {
        case Claim::alreadyMade:
            return juce::Result::ok();
        case Claim::claimed:
            break;
        case Claim::madeElsewhere:
        case Claim::stopped:
            return juce::Result::fail("Stopped");
    }

    auto result = generate(request, shouldStop);
    // Runs after a failure too. Otherwise the proxy would stay marked as being made, and other
    // callers would wait until told to stop.
    finishMaking(request.proxy);
    return result;
}

TimeStretchProxyManager::Claim TimeStretchProxyManager::claim(const juce::File& proxy, bool waitForOtherMaker,
                                                              const std::function<bool()>& shouldStop)
{
    // How often a waiting caller asks whether it should stop.
    constexpr auto stopCheckInterval = std::chrono::milliseconds(50);
    // The file check and the insertion below happen under one lock. A maker puts its file in place
    // before finishMaking() takes the lock to remove its mark, so a caller that just missed the
    // file still finds the mark and does not make the proxy twice.
    std::unique_lock<std::mutex> sl(lock);

    for (;;)
    {
        // Tested before the stop request, so a proxy that exists is reported even to a caller that
        // is being stopped.
        if (proxy.existsAsFile())
            return Claim::alreadyMade;

        if (shouldStop())
            return Claim::stopped;

        // insert() reports false in `second` when the path is already in the set, which means
        // another thread has claimed it.
        if (beingMade.insert(proxy.getFullPathName()).second)
            return Claim::claimed;

        if (!waitForOtherMaker)
            return Claim::madeElsewhere;

        // The other maker may fail; then this caller claims it on the next round and tries itself.
        makingFinished.wait_for(sl, stopCheckInterval);
    }
}

// Ends a claim, whether or not a file was produced: the proxy stops being pending, and waiting
// callers are woken to look again.
void TimeStretchProxyManager::finishMaking(const juce::File& proxy)
{
    {
        const std::lock_guard<std::mutex> sl(lock);
        auto path = proxy.getFullPathName();
        beingMade.erase(path);
        pending.erase(path);
        // A render may have made a proxy that was still queued, so its request is dropped and the
        // thread does not take it up again.
        queue.erase(std::remove_if(queue.begin(), queue.end(), [&](const Request& r) { return r.proxy == proxy; }),
                    queue.end());
        finished.add(proxy);
    }

    // Done after the lock is released, so woken threads don't block on it straight away.
    makingFinished.notify_all();
    triggerAsyncUpdate();
}

juce::Result TimeStretchProxyManager::generate(const Request& request, const std::function<bool()>& shouldStop)
{
    auto reader = engine.getAudioFileFormatManager().createCheckedReaderFor(request.source);

    // An unreadable source counts as success with no file written, so callers can't take an ok
    // result as proof that the proxy exists.
    if (reader == nullptr)
        return juce::Result::ok();

    if (auto folder = TemporaryFileManager::createFolder(getProxyFolder()); folder.failed())
        return folder;

    // Written under a private name and moved into place, so nobody ever opens half a proxy.
    auto partial = request.proxy.getSiblingFile(request.proxy.getFileNameWithoutExtension() + "_"
                                                + juce::Uuid().toString() + ".part");
    auto result = ProxyGenerator::generate(*reader, partial, request.speedRatio, request.mode,
                                           *engine.getAudioFileFormatManager().getWavFormat(), shouldStop);

    // rename() replaces atomically, where File::moveFileTo deletes first and leaves a moment
    // in which a reader finds no proxy at all.
    if (result.wasOk()
        && std::rename(partial.getFullPathName().toRawUTF8(), request.proxy.getFullPathName().toRawUTF8()) != 0)
        result = juce::Result::fail("Cannot write " + request.proxy.getFullPathName());

    // After a successful rename nothing is left under this name. Otherwise this removes a finished
    // file that could not be moved.
    partial.deleteFile();
    return result;
}

bool TimeStretchProxyManager::isPending(const juce::File& proxyFile) const
{
    const std::lock_guard<std::mutex> sl(lock);
    return pending.count(proxyFile.getFullPathName()) > 0;
}

std::optional<AudioFileInfo> TimeStretchProxyManager::getPendingInfo(const juce::File& proxyFile) const
{
    const std::lock_guard<std::mutex> sl(lock);
    auto found = pending.find(proxyFile.getFullPathName());
    return found != pending.end() ? std::optional<AudioFileInfo>(found->second) : std::nullopt;
}

std::optional<TimeStretchProxyManager::Request> TimeStretchProxyManager::takeNextRequest()
{
    const std::lock_guard<std::mutex> sl(lock);

    if (queue.empty())
        return std::nullopt;

    // Only the queue entry is taken. The pending entry stays until finishMaking(), so isPending()
    // remains true while the proxy is being made.
    auto next = queue.front();
    queue.pop_front();
    return next;
}

void TimeStretchProxyManager::run()
{
    const std::function<bool()> shouldExit = [this] { return threadShouldExit(); };

    while (!threadShouldExit())
    {
        auto next = takeNextRequest();

        if (!next)
        {
            // Sleeps until notify() is called, by a new request or by the destructor, and then
            // checks the exit flag and the queue again.
            wait(-1);
            continue;
        }

        // A render that is making this proxy finishes it and tells the listeners itself.
        switch (claim(next->proxy, false, shouldExit))
        {
            case Claim::claimed:
                // The result is not passed on. Listeners are told in either case and can see from
                // the file whether there is a proxy.
                generate(*next, shouldExit);
                finishMaking(next->proxy);
                break;
            case Claim::alreadyMade:
                // Another maker got there between the request and now. The pending entry still has
                // to be cleared and the listeners told.
                finishMaking(next->proxy);
                break;
            case Claim::madeElsewhere:
            case Claim::stopped:
                break;
        }
    }
}

void TimeStretchProxyManager::handleAsyncUpdate()
{
    juce::Array<juce::File> done;

    {
        const std::lock_guard<std::mutex> sl(lock);
        // The list is swapped out so that listeners run without the lock. They may call
        // isPending(), as SmartThumbnail does, and this mutex can't be locked twice by one thread.
        // One update may carry several proxies.
        done.swapWith(finished);
    }

    for (auto& proxy : done)
        listeners.call([&proxy](Listener& l) { l.proxyFinished(proxy); });
}

} // namespace engine
