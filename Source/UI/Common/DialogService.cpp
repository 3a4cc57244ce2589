/*
 * Builds the options for three kinds of question and hands each to the virtual showMessageBox,
 * wrapping the caller's callback so that a button number becomes a plain closing call, a bool or a
 * YesNoCancel. The meaning of a number depends on the order in which buttons are added, so that
 * order must not change without the wrapper.
 */
#include "UI/Common/DialogService.h"

namespace Orvantis
{

void DialogService::showMessage(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                juce::Component* associatedComponent, std::function<void()> onClosed)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType(icon)
                       .withTitle(title)
                       .withMessage(message)
                       .withButton(juce::translate("OK"))
                       .withAssociatedComponent(associatedComponent);

    // The button number is dropped, as there is just one button; an empty onClosed is allowed and
    // skipped.
    showMessageBox(options,
                   [onClosed = std::move(onClosed)](int)
                   {
                       if (onClosed)
                           onClosed();
                   });
}

void DialogService::askOkCancel(juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                std::function<void(bool)> onAnswer, const juce::String& okText,
                                const juce::String& cancelText, juce::Component* associatedComponent)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType(icon)
                       .withTitle(title)
                       .withMessage(message)
                       .withButton(okText.isNotEmpty() ? okText : juce::translate("OK"))
                       .withButton(cancelText.isNotEmpty() ? cancelText : juce::translate("Cancel"))
                       .withAssociatedComponent(associatedComponent);

    // With two buttons the first reports 1 and the second 0, so okText gives true and cancelText
    // false.
    showMessageBox(options, [onAnswer = std::move(onAnswer)](int result) { onAnswer(result == 1); });
}

void DialogService::askYesNoCancel(juce::MessageBoxIconType icon, const juce::String& title,
                                   const juce::String& message, const juce::String& yesText, const juce::String& noText,
                                   const juce::String& cancelText, std::function<void(YesNoCancel)> onAnswer,
                                   juce::Component* associatedComponent)
{
    auto options = juce::MessageBoxOptions()
                       .withIconType(icon)
                       .withTitle(title)
                       .withMessage(message)
                       .withButton(yesText)
                       .withButton(noText)
                       .withButton(cancelText)
                       .withAssociatedComponent(associatedComponent);

    // The numbers 0, 1 and 2 match the enumerators and are cast directly; a number outside that
    // range, such as 3 or -1, becomes cancelled instead of a value that has no enumerator.
    showMessageBox(options, [onAnswer = std::move(onAnswer)](int result)
                   { onAnswer(juce::isPositiveAndBelow(result, 3) ? (YesNoCancel) result : cancelled); });
}

} // namespace Orvantis
