/*
 * Turns mouse and keyboard actions into XTest requests on a connection of its own. Public actions
 * end in sync(), while sendKey() and typeCharacter() only queue requests, which the server handles
 * in the order they were made. Check isOpen() before sending input.
 */
#include "Support/XTestInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace halden::test
{

namespace
{
Display* asDisplay(void* display)
{
    return static_cast<Display*>(display);
}
} // namespace

XTestInput::XTestInput(const std::string& displayName)
    : display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()))
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Without the extension the connection is closed and cleared, so isOpen() is false and the
    // destructor does not close it again.
    if (display != nullptr && !XTestQueryExtension(asDisplay(display), &eventBase, &errorBase, &major, &minor))
    {
        XCloseDisplay(asDisplay(display));
        display = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (display != nullptr)
        XCloseDisplay(asDisplay(display));
}

void XTestInput::moveTo(juce::Point<int> screenPosition)
{
    // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds;
    // CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(asDisplay(display), -1, screenPosition.x, screenPosition.y, CurrentTime);
    sync();
}

void XTestInput::press(int button)
{
    XTestFakeButtonEvent(asDisplay(display), (unsigned) button, True, CurrentTime);
    sync();
}

void XTestInput::release(int button)
{
    XTestFakeButtonEvent(asDisplay(display), (unsigned) button, False, CurrentTime);
    sync();
}

void XTestInput::clickAt(juce::Point<int> screenPosition)
{
    moveTo(screenPosition);
    press();
    release();
}

void XTestInput::typeText(const juce::String& text)
{
    for (auto character : text)
        typeCharacter(character);
    sync();
}

void XTestInput::typeCharacter(juce::juce_wchar character)
{
    jassert(character >= 0x20 && character < 0x7f);
    const auto keysym = (KeySym) character; // Latin-1 keysyms are the characters' codes
    const auto keycode = XKeysymToKeycode(asDisplay(display), keysym);
    // Compares with the key's unshifted symbol. On a US layout 'A' sits on the key whose plain
    // symbol is 'a', so shift is held; '1' matches and needs none.
    const bool needsShift = XkbKeycodeToKeysym(asDisplay(display), keycode, 0, 0) != keysym;

    if (needsShift)
        sendKey(XK_Shift_L, true);
    sendKey(keysym, true);
    sendKey(keysym, false);
    if (needsShift)
        sendKey(XK_Shift_L, false);
}

void XTestInput::pressKey(const juce::String& keysymName, const juce::StringArray& modifierKeysymNames)
{
    for (auto& modifier : modifierKeysymNames)
        sendKey(XStringToKeysym(modifier.toRawUTF8()), true);

    const auto keysym = XStringToKeysym(keysymName.toRawUTF8());
    jassert(keysym != NoSymbol);
    sendKey(keysym, true);
    sendKey(keysym, false);

    // Modifiers come up in reverse order, the last one pressed first, after the key itself has
    // been released.
    for (int i = modifierKeysymNames.size(); --i >= 0;)
        sendKey(XStringToKeysym(modifierKeysymNames[i].toRawUTF8()), false);
    sync();
}

void XTestInput::sendKey(unsigned long keysym, bool down)
{
    XTestFakeKeyEvent(asDisplay(display), XKeysymToKeycode(asDisplay(display), keysym), down ? True : False,
                      CurrentTime);
}

// Flushes the queued requests and waits until the server has processed them; False keeps events
// already received in the queue.
void XTestInput::sync()
{
    XSync(asDisplay(display), False);
}

} // namespace halden::test
