#include "UI/Common/NativeFrameWatcher.h"

namespace Orvantis
{

// Polls the window's peer on a timer until a non-empty frame appears, the window is deleted or the
// time limit passes.
NativeFrameWatcher::NativeFrameWatcher(juce::Component& windowToWatch, Callback callback)
    : window(&windowToWatch), onFrameKnown(std::move(callback))
{
    startTimer(FIRST_INTERVAL_MS);
}

void NativeFrameWatcher::timerCallback()
{
    waitedMs += getTimerInterval();
    auto* peer = window != nullptr ? window->getPeer() : nullptr;
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();

    if (frame && !frame->isEmpty())
    {
        stopTimer();
        onFrameKnown(*frame);
    }
    else if (window == nullptr || waitedMs >= LIMIT_MS)
    {
        stopTimer();
    }
    else
    {
        // The waits run 20, 40, 80 up to 640, then 1000 ms each, ending at 10260 ms.
        startTimer(juce::jmin(getTimerInterval() * 2, LONGEST_INTERVAL_MS));
    }
}

} // namespace Orvantis
