/*
 * Supplies the dialogs, bubbles, button images, storage checks and text formatting that other code
 * calls as free functions. Nothing is kept between calls: windows and bubbles are created with a
 * bare new and delete themselves once dismissed, and a button keeps its own copies of the images
 * made here. The storage checks share one refusal path, which shows the warning and yields the
 * false that the check returns. The pointer form of the check handles null and hands the rest to
 * the reference form.
 */
#include "Core/Utilities.h"
#include "Core/Application.h"
#include "Core/AssetUtility.h"
#include "UI/Common/DialogService.h"
#include "UI/Common/OrvantisLookAndFeel.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace Orvantis
{

namespace
{
// The first of these that exists decides: the active top-level window, the main window, the main
// display, else the origin.
juce::Point<int> getDialogCentre()
{
    if (auto* active = juce::TopLevelWindow::getActiveTopLevelWindow())
        return active->getScreenBounds().getCentre();

    if (auto* app = Application::getInstance())
        if (auto* window = app->getMainWindow())
            return window->getScreenBounds().getCentre();

    // Nothing to centre on yet: the middle of the main display.
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.getCentre();

    return {};
}

// The default look and feel need not be an OrvantisLookAndFeel, so the cast is tested and the main
// scheme's text colour stands in.
juce::Colour getBubbleTextColour()
{
    if (auto* lookAndFeel = dynamic_cast<OrvantisLookAndFeel*>(&juce::LookAndFeel::getDefaultLookAndFeel()))
        return lookAndFeel->getCurrentColourScheme().getUIColour(OrvantisLookAndFeel::UIColour::defaultText);

    return OrvantisLookAndFeel::getMainColourScheme().getUIColour(OrvantisLookAndFeel::UIColour::defaultText);
}

/** One state image of a drawable button: an asset image, optionally tinted or faded. */
struct StateImage
{
    juce::Image image;
    juce::Colour overlay;
    float opacity = 1.0f;

    static StateImage of(const juce::Image& image) { return {image, {}, 1.0f}; }

    // Gives a changed copy, so one base state can serve several derived ones. The new overlay
    // replaces the old one instead of adding to it.
    StateImage tinted(juce::Colour newOverlay) const { return {image, newOverlay, opacity}; }
    StateImage faded(float newOpacity) const { return {image, overlay, newOpacity}; }

    std::unique_ptr<juce::Drawable> createDrawable() const
    {
        auto drawable = std::make_unique<juce::DrawableImage>(image);
        drawable->setOverlayColour(overlay);
        drawable->setOpacity(opacity);
        return drawable;
    }
};

// A named image is used plain, without overlay or fading; those belong to `derived` alone.
StateImage namedOr(const juce::String& name, const StateImage& derived)
{
    if (name.isEmpty())
        return derived;

    return StateImage::of(getImageFromAssets(name.toRawUTF8()));
}
} // namespace

juce::Button* findButtonWithText(juce::Component& parent, const juce::String& text)
{
    if (auto* button = dynamic_cast<juce::Button*>(&parent); button != nullptr && button->getButtonText() == text)
        return button;
    // Goes down a child's whole subtree before the next child, so a deep match under the first
    // child wins over a direct match in the second.
    for (auto* child : parent.getChildren())
        if (auto* found = findButtonWithText(*child, text))
            return found;
    return nullptr;
}

void showModalDialog(const juce::String& title, std::unique_ptr<juce::Component> content)
{
    // Taken before the new window exists, so that window cannot be the one picked as active.
    const auto centre = getDialogCentre();
    auto* window = new OrvantisDialogWindow(title, true, true, false);

    window->getClippingComponent().setContent(std::move(content));
    window->setCentrePosition(centre);
    // The last argument makes the window delete itself when its modal state ends, which is why the
    // pointer is not kept.
    window->enterModalState(true, nullptr, true);
}

namespace
{
// The result is always false, so a check can refuse in a single return statement. `reason` arrives
// untranslated and is translated here, in the language current at that moment.
bool refuseStorageAccess(DialogService& dialogs, const char* reason)
{
    dialogs.showMessage(juce::MessageBoxIconType::WarningIcon, {}, juce::translate(reason));
    return false;
}

constexpr const char* NOT_CONNECTED_TEXT = "Marlune is not connected.";
} // namespace

bool checkMarluneStorageAccess(const MarluneManager& manager, bool forWriting, DialogService& dialogs)
{
    const char* cardText = "Cannot access SD card. Please check if the SD card is not locked and inserted properly.";

    // Tested first, so that a missing device is reported as such and not as a card problem.
    if (manager.getConnectedProductIndex() < 0)
        return refuseStorageAccess(dialogs, NOT_CONNECTED_TEXT);

    // A write-protected card still passes a check for reading, while an empty slot fails both.
    if (manager.getLastSDStatus() == SD_STATUS_EMPTY || (forWriting && manager.isSDWriteProtected()))
        return refuseStorageAccess(dialogs, cardText);

    return true;
}

bool checkMarluneStorageAccess(const MarluneManager* manager, bool forWriting, DialogService& dialogs)
{
    if (manager != nullptr)
        return checkMarluneStorageAccess(*manager, forWriting, dialogs);

    return refuseStorageAccess(dialogs, NOT_CONNECTED_TEXT);
}

void showBubbleMessge(juce::Component* target, const juce::String& text)
{
    auto* bubble = new juce::BubbleMessageComponent(150);
    // The bubble has to be on the desktop before showAt(), which works out its position from where
    // it lives.
    bubble->addToDesktop(0);

    juce::AttributedString message;
    message.append(text, juce::Font(20.0f, juce::Font::plain), getBubbleTextColour());

    // The two flags remove the bubble on a mouse click and delete it once it is gone.
    bubble->showAt(target, message, 3000, true, true);
}

void setDrawableButtonImages(juce::DrawableButton& button, const juce::String& normal, const juce::String& over,
                             const juce::String& down, const juce::String& disabled, const juce::String& normalOn,
                             const juce::String& overOn, const juce::String& downOn,
                             const juce::String& disabledOn)
{
    const juce::Colour LIGHTER(0x30ffffff);
    const juce::Colour DARKER(0x30000000);
    const float FADED = 0.6f;

    const auto normalState = StateImage::of(getImageFromAssets(normal.toRawUTF8()));
    // With no normal-on name, the darkened normal image takes its place, and the over-on and
    // disabled-on images below derive from that in turn.
    const auto normalOnState = namedOr(normalOn, normalState.tinted(DARKER));

    const StateImage states[] = {
        normalState,
        namedOr(over, normalState.tinted(LIGHTER)),
        namedOr(down, normalState.tinted(DARKER)),
        namedOr(disabled, normalState.faded(FADED)),
        normalOnState,
        namedOr(overOn, normalOnState.tinted(DARKER)),
        namedOr(downOn, normalState.tinted(DARKER)),
        namedOr(disabledOn, normalOnState.faded(FADED)),
    };

    std::unique_ptr<juce::Drawable> drawables[8];
    for (size_t i = 0; i < 8; ++i)
        drawables[i] = states[i].createDrawable();

    // The button copies the drawables, so the ones made here may go when the function returns.
    button.setImages(drawables[0].get(), drawables[1].get(), drawables[2].get(), drawables[3].get(),
                     drawables[4].get(), drawables[5].get(), drawables[6].get(), drawables[7].get());
    button.setEdgeIndent(0);
}

juce::String formatTime(double seconds, bool withHundredths)
{
    // 3725.678 s gives whole = 3725, hours = 1, minutes = 62 - 60 = 2 and secs = 5, so "01:02:05".
    const auto whole = (int) seconds;
    const auto hours = whole / 3600;
    const auto minutes = whole / 60 - hours * 60;
    const auto secs = whole % 60;

    if (!withHundredths)
        return juce::String::formatted("%02d:%02d:%02d", hours, minutes, secs);

    // Cut off, not rounded: the 678 ms of 3725.678 s give 67. The 64-bit step is needed because
    // milliseconds pass the int range in less than 25 days.
    const auto hundredths = ((juce::int64) (seconds * 1000.0) % 1000) / 10;
    return juce::String::formatted("%02d:%02d:%02d.%02d", hours, minutes, secs, (int) hundredths);
}

std::unique_ptr<juce::OutputStream> createOutputStream(const juce::URL& url)
{
    if (!url.isLocalFile())
        return {};

    // The 1 MiB buffer gathers small writes into fewer, larger ones.
    return std::make_unique<juce::FileOutputStream>(url.getLocalFile(), 1048576);
}

} // namespace Orvantis
