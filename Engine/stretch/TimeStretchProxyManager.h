#pragma once

#include "Engine/files/AudioFileInfo.h"
#include "Engine/stretch/TimeStretcher.h"

#include <juce_events/juce_events.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace engine
{

class Engine;

/** The time-stretched proxies of speed-changed clips, kept in "Temp/proxies" and keyed by
    (source path, source modification time and size, speed, mode), so a changed source or speed
    gets a new proxy and an unchanged one is reused.

    Clips ask for their proxy at load and on every speed or mode change (requestProxy); the
    manager's own proxy thread then makes it. Until it is ready the proxy is *pending*: its
    AudioFile already answers valid with the predicted rate, channels and length, and
    SmartThumbnail shows it as being generated. Renders call makeProxyNow, which makes a missing
    proxy at once or waits for the one the thread is making.

    Each proxy is made by one thread at a time, under a private name, and takes its own name only
    when it is complete, so nobody ever reads half a proxy. Whoever finishes one tells the
    listeners, so playback and thumbnails pick it up.

    Requests, queries and makeProxyNow are safe from any thread; listeners are added, removed
    and called on the message thread.
*/
class TimeStretchProxyManager : private juce::Thread, private juce::AsyncUpdater
{
public:
    explicit TimeStretchProxyManager(Engine&);
    ~TimeStretchProxyManager() override;

    /** Where the proxy of this source at this speed and mode lives (it may not exist yet). */
    juce::File getProxyFile(const juce::File& source, double speedRatio, TimeStretcher::Mode) const;

    /** Queues the proxy for the proxy thread unless it exists or is queued already. A source
        that cannot be read gets no proxy.
    */
    void requestProxy(const juce::File& source, double speedRatio, TimeStretcher::Mode);

    /** Makes the proxy on the calling thread unless it exists already; a queued request is
        taken over, and one that another thread is making is waited for. A source that cannot be
        read gets no proxy and answers ok: its clip is silent, as the unstretched source would
        be. Fails when the proxy cannot be written or `shouldStop` answers true meanwhile.
    */
    juce::Result makeProxyNow(const juce::File& source, double speedRatio, TimeStretcher::Mode,
                              const std::function<bool()>& shouldStop);

    /** True while the proxy is queued or being made. */
    bool isPending(const juce::File& proxyFile) const;

    /** The information a pending proxy will have; nullopt for any other file. */
    std::optional<AudioFileInfo> getPendingInfo(const juce::File& proxyFile) const;

    struct Listener
    {
        virtual ~Listener() = default;
        /** The proxy thread finished (or gave up on) this proxy. Message thread. */
        virtual void proxyFinished(const juce::File& proxyFile) = 0;
    };

    void addListener(Listener* l) { listeners.add(l); }
    void removeListener(Listener* l) { listeners.remove(l); }

private:
    struct Request
    {
        juce::File source, proxy;
        double speedRatio;
        TimeStretcher::Mode mode;
    };

    enum class Claim
    {
        claimed,       // the caller makes it and then calls finishMaking
        alreadyMade,   // the file is there
        madeElsewhere, // another thread is making it (only when not waiting)
        stopped
    };

    juce::File getProxyFolder() const;
    std::optional<AudioFileInfo> predictInfo(const juce::File& source, double speedRatio) const;
    Claim claim(const juce::File& proxy, bool waitForOtherMaker, const std::function<bool()>& shouldStop);
    void finishMaking(const juce::File& proxy);
    std::optional<Request> takeNextRequest();
    juce::Result generate(const Request&, const std::function<bool()>& shouldStop);
    void run() override;
    void handleAsyncUpdate() override;

    Engine& engine;
    mutable std::mutex lock;
    std::condition_variable makingFinished;
    std::map<juce::String, AudioFileInfo> pending;
    std::set<juce::String> beingMade;
    std::deque<Request> queue;
    juce::Array<juce::File> finished;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TimeStretchProxyManager)
};

} // namespace engine
