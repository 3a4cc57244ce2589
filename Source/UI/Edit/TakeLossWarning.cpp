/*
 * Turns the losses reported by the transport into a single message box. The listener callback
 * formats the whole list through a static function, which needs no instance and can build the text
 * on its own.
 */
#include "UI/Edit/TakeLossWarning.h"

#include "UI/Common/DialogService.h"

namespace Orvantis
{

namespace
{
juce::String describeLoss(const engine::Edit& edit, const engine::TakeLoss& loss)
{
    // The track may no longer be in the edit; the name of the take's file then stands in for it.
    const auto* track = edit.findTrackForID(loss.trackID);
    const auto name = track != nullptr ? track->getName() : loss.file.getFileNameWithoutExtension();
    // Rounded up, so that a short gap never reads as none.
    const auto tenths = std::ceil(loss.getSecondsDropped() * 10.0) / 10.0;
    // A loss of 0.01 s reads as 0.1 and one of 1.23 s as 1.3.
    return juce::translate("%track%: %seconds% s missing")
        .replace("%track%", name)
        .replace("%seconds%", juce::String(tenths, 1));
}
} // namespace

TakeLossWarning::TakeLossWarning(engine::Edit& e, DialogService& d) : edit(e), dialogs(d)
{
    edit.getTransport().addListener(*this);
}

TakeLossWarning::~TakeLossWarning()
{
    edit.getTransport().removeListener(*this);
}

juce::String TakeLossWarning::describe(const engine::Edit& edit, const std::vector<engine::TakeLoss>& losses)
{
    juce::StringArray lines{
        juce::translate("Some of the recording could not be written to the disk. These tracks have gaps:")};
    for (auto& loss : losses)
        lines.add(describeLoss(edit, loss));
    return lines.joinIntoString("\n");
}

void TakeLossWarning::recordingLostAudio(const std::vector<engine::TakeLoss>& losses)
{
    dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, describe(edit, losses));
}

} // namespace Orvantis
