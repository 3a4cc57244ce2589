#pragma once

#include "Core/AnyTimer.h"
#include "Core/ClippingComponent.h"
#include "Core/OrvantisDialogWindow.h"

/*  Small helpers of the user interface. All of them belong to the message thread except
    formatTime and createOutputStream, which hold no state and are called from jobs too.
*/
namespace Orvantis
{

class DialogService;
class MarluneManager;

/** The first button at or under `parent`, in child order, whose caption is `text`; null when none is. */
juce::Button* findButtonWithText(juce::Component& parent, const juce::String& text);

/** Shows `content` in a dialog window with a title bar, centred on the active top-level window
    (the main window when none is active), modal with the keyboard focus. Escape and the close
    button dismiss it; the window deletes itself and its content then. Returns at once. */
void showModalDialog(const juce::String& title, std::unique_ptr<juce::Component> content);

/** Whether the device's SD card may be used, from the device manager's last report: false, after
    a warning box through `dialogs` saying why, when no device is connected, when its card is
    missing, or, for writing, when the card is write-protected. Reading is allowed in every other
    card state. */
bool checkMarluneStorageAccess(const MarluneManager&, bool forWriting, DialogService& dialogs);

/** The same where there may be no device manager; with none, the device counts as unconnected. */
bool checkMarluneStorageAccess(const MarluneManager*, bool forWriting, DialogService& dialogs);

/** A short message in a bubble beside `target`, gone after 3 s or on a click. */
void showBubbleMessge(juce::Component* target, const juce::String& text);

/** Gives the button its eight state images from the asset folder, in the order normal, over,
    down, disabled, normal-on, over-on, down-on, disabled-on. An empty name (except the normal
    one) gets an image derived from the normal or the normal-on image. */
void setDrawableButtonImages(juce::DrawableButton& button, const juce::String& normal, const juce::String& over,
                             const juce::String& down, const juce::String& disabled, const juce::String& normalOn,
                             const juce::String& overOn, const juce::String& downOn,
                             const juce::String& disabledOn);

/** Seconds as "hh:mm:ss", or "hh:mm:ss.cc" with hundredths. Hours are not wrapped at 24, and
    each field of a negative time keeps its own sign. */
juce::String formatTime(double seconds, bool withHundredths);

/** A buffered stream on a local file URL, appending to what the file holds; null for any other
    URL. Whether it opened is the caller's to check. */
std::unique_ptr<juce::OutputStream> createOutputStream(const juce::URL& url);

} // namespace Orvantis
