#pragma once

#include <Engine/engine.h>

namespace Orvantis
{

class DialogService;

/** Tells the user, in one warning as a recording stops, which tracks' takes lost audio and how
    much: the disk fell behind the input (or refused a write) and the takes have gaps.

    It listens to the transport of one edit from construction to destruction. Message thread
    only; the warning is shown through the owner's dialog service.
*/
class TakeLossWarning : private engine::TransportControl::Listener
{
public:
    TakeLossWarning(engine::Edit&, DialogService&);
    ~TakeLossWarning() override;

    /** The warning's text: a line per track, in the order of the losses. */
    static juce::String describe(const engine::Edit&, const std::vector<engine::TakeLoss>&);

private:
    void recordingLostAudio(const std::vector<engine::TakeLoss>&) override;

    engine::Edit& edit;
    DialogService& dialogs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TakeLossWarning)
};

} // namespace Orvantis
