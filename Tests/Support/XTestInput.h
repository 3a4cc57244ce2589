#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace halden::test
{

/** Input made by the X server itself through the XTest extension, as a person at the keyboard
    and mouse of that display would make it: the program under test (in this process or another)
    reads it from its own X connection like any other event.

    Positions are in screen pixels. Each call returns once the server has taken the events; when
    the program has handled them is for the caller to wait for.
*/
class XTestInput
{
public:
    /** Opens `displayName`, or $DISPLAY when it is empty. */
    explicit XTestInput(const std::string& displayName = {});
    ~XTestInput();

    bool isOpen() const { return display != nullptr; }

    void moveTo(juce::Point<int> screenPosition);
    /** Button 1 is the left, 3 the right one. */
    void press(int button = 1);
    void release(int button = 1);
    /** Moves there and clicks the left button. */
    void clickAt(juce::Point<int> screenPosition);

    /** Types printable ASCII text, with the shift key where a character needs it. */
    void typeText(const juce::String& text);

    /** Presses and releases the key named by its X keysym ("Return", "Escape", "Delete", "s"),
        with the named modifier keys ("Control_L", "Shift_L") held around it. */
    void pressKey(const juce::String& keysymName, const juce::StringArray& modifierKeysymNames = {});

private:
    void typeCharacter(juce::juce_wchar);
    void sendKey(unsigned long keysym, bool down);
    void sync();

    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE(XTestInput)
};

} // namespace halden::test
