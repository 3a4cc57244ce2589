#include "UI/Effects/EffectDialogWindowFactory.h"

#include "UI/Effects/EffectDialogWindow.h"

namespace Orvantis
{

namespace
{
/** The header's view of an EffectDialogWindow, which it owns. */
class EffectDialogTrackWindow : public TrackEffectWindow
{
public:
    EffectDialogTrackWindow(engine::AudioTrack& track, const juce::String& title) : window(title, track) {}

    void showCentredAround(juce::Component& topLevel) override
    {
        window.centreAroundComponent(&topLevel, window.getWidth(), window.getHeight());
        window.setVisible(true);
        window.toFront(true);
    }

    void hide() override { window.setVisible(false); }
    bool isShowing() const override { return window.isVisible(); }

private:
    EffectDialogWindow window;
};
} // namespace

std::unique_ptr<TrackEffectWindow> EffectDialogWindowFactory::operator()(engine::AudioTrack& track,
                                                                         const juce::String& title) const
{
    return std::make_unique<EffectDialogTrackWindow>(track, title);
}

} // namespace Orvantis
