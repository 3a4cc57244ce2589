#include "Support/UiHarness.h"
#include "Support/MessageLoop.h"
#include "Support/X11Session.h"

#include <gtest/gtest.h>

namespace halden::test
{

namespace
{
// Apart by more than the framework's double-click interval (400 ms), so clicks stay single.
constexpr juce::int64 SEPARATE_CLICK_MS = 600;
// Well within the double-click interval and the long-press time (300 ms).
constexpr juce::int64 WITHIN_CLICK_MS = 30;
// A popup menu ignores a release this soon after it opened.
constexpr juce::uint32 POPUP_GUARD_MS = 300;

class HarnessWindow : public juce::Component
{
public:
    HarnessWindow() { setOpaque(true); }

    void paint(juce::Graphics& g) override
    {
        g.fillAll(getLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId));
    }
};

juce::ModifierKeys withoutButtons(juce::ModifierKeys keys)
{
    return keys.withoutMouseButtons();
}

} // namespace

UiHarness::UiHarness(juce::Component& contentToShow) : window(std::make_unique<HarnessWindow>()), content(contentToShow)
{
    window->setBounds(
        juce::Rectangle<int>(100, 100, juce::jmax(1, content.getWidth()), juce::jmax(1, content.getHeight())));
    content.setTopLeftPosition(0, 0);
    window->addAndMakeVisible(content);
    window->addToDesktop(0);
    window->setVisible(true);
    window->toFront(true);

    waitUntil([this] { return window->getPeer() != nullptr && window->isShowing(); });
    lastEventTime = juce::Time::currentTimeMillis();
    moveMouseAway();
}

UiHarness::~UiHarness()
{
    juce::ModifierKeys::currentModifiers = {};
    window->removeChildComponent(&content);
    window->removeFromDesktop();
    settle();
}

juce::ComponentPeer& UiHarness::getPeer()
{
    auto* peer = window->getPeer();
    jassert(peer != nullptr);
    return *peer;
}

juce::int64 UiHarness::nextEventTime(juce::int64 stepMs)
{
    lastEventTime = juce::jmax(juce::Time::currentTimeMillis(), lastEventTime + stepMs);
    return lastEventTime;
}

void UiHarness::sendMouse(juce::Component& target, juce::Point<int> position, juce::ModifierKeys buttons,
                          juce::ModifierKeys modifiers, juce::int64 stepMs)
{
    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr) << "the component is not on the desktop";

    auto screenPosition = target.localPointToGlobal(position);

    // Popups ask the pointer where it is; with no button held, put the real one there too
    // (while a button is held, the X server would report it released).
    if (!buttons.isAnyMouseButtonDown())
        juce::Desktop::setMousePosition(screenPosition);

    auto peerPosition = peer->getComponent().getLocalPoint(nullptr, screenPosition.toFloat());
    auto keys = buttons.withFlags(modifiers.getRawFlags());
    juce::ModifierKeys::currentModifiers = keys;
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, peerPosition, keys,
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           nextEventTime(stepMs));
    settle();
}

void UiHarness::moveMouse(juce::Component& target, juce::Point<int> position)
{
    sendMouse(target, position, {}, {}, WITHIN_CLICK_MS);
}

void UiHarness::focusWindowOf(juce::Component& target)
{
    // No window manager runs here to give a clicked window the keyboard, so do what one would.
    // A window that is not yet viewable refuses the focus: keep asking until it takes it, or the
    // framework would not let the clicked component take the keyboard either.
    auto* peer = target.getPeer();
    if (peer == nullptr)
        return;
    runMessageLoopUntil([peer] {
        if (!peer->isFocused())
            peer->grabFocus();
        return peer->isFocused();
    });

    // Let the framework see the focus change before the click: a late focus event would hand
    // the keyboard back to the window and away from the clicked field.
    pokeWindow((unsigned long) peer->getNativeHandle());
    settle();
    settle();
}

void UiHarness::press(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    focusWindowOf(target);
    auto button = modifiers.isAnyMouseButtonDown() ? juce::ModifierKeys() : juce::ModifierKeys::leftButtonModifier;
    sendMouse(target, position, {}, withoutButtons(modifiers), WITHIN_CLICK_MS);
    sendMouse(target, position, button, modifiers, SEPARATE_CLICK_MS);
}

void UiHarness::release(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    sendMouse(target, position, {}, withoutButtons(modifiers), WITHIN_CLICK_MS);
}

void UiHarness::click(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    press(target, position, modifiers);
    release(target, position, modifiers);
}

void UiHarness::click(juce::Component& target)
{
    click(target, target.getLocalBounds().getCentre());
}

void UiHarness::doubleClick(juce::Component& target, juce::Point<int> position)
{
    click(target, position);
    sendMouse(target, position, juce::ModifierKeys::leftButtonModifier, {}, WITHIN_CLICK_MS);
    release(target, position);
}

void UiHarness::rightClick(juce::Component& target, juce::Point<int> position)
{
    click(target, position, juce::ModifierKeys::rightButtonModifier);
}

void UiHarness::moveWithButtonHeld(juce::Component& target, juce::Point<int> position, juce::ModifierKeys modifiers)
{
    sendMouse(target, position, juce::ModifierKeys::leftButtonModifier, modifiers, WITHIN_CLICK_MS);
}

void UiHarness::drag(juce::Component& target, juce::Point<int> from, juce::Point<int> to, int steps,
                     juce::ModifierKeys modifiers)
{
    press(target, from, modifiers);

    steps = juce::jmax(1, steps);
    for (int i = 1; i <= steps; ++i)
        moveWithButtonHeld(target, from + (to - from) * i / steps, modifiers);

    release(target, to, modifiers);
}

void UiHarness::wheel(juce::Component& target, juce::Point<int> position, float deltaY, float deltaX)
{
    moveMouse(target, position);

    auto* peer = target.getPeer();
    ASSERT_NE(peer, nullptr);

    juce::MouseWheelDetails details;
    details.deltaX = deltaX;
    details.deltaY = deltaY;
    details.isReversed = false;
    details.isSmooth = false;
    details.isInertial = false;

    auto peerPosition = peer->getComponent().getLocalPoint(&target, position.toFloat());
    peer->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, peerPosition, nextEventTime(WITHIN_CLICK_MS),
                           details);
    settle();
}

void UiHarness::moveMouseAway()
{
    auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
    auto away = area.getBottomRight() - juce::Point<int>(1, 1);
    juce::Desktop::setMousePosition(away);

    // The window hears of the mouse leaving it as from the X server: a move outside its bounds.
    auto& peer = getPeer();
    peer.handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                          peer.getComponent().getLocalPoint(nullptr, away.toFloat()), {},
                          juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                          nextEventTime(WITHIN_CLICK_MS));
    settle();
}

void UiHarness::typeText(const juce::String& text)
{
    for (auto character : text)
        pressKey(juce::KeyPress((int) character, {}, character));
}

void UiHarness::pressKey(const juce::KeyPress& key)
{
    // To the window of the focused component, which may be a dialog above this one.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    auto* focusedPeer = focused != nullptr ? focused->getPeer() : nullptr;
    auto& peer = focusedPeer != nullptr ? *focusedPeer : getPeer();
    juce::ModifierKeys::currentModifiers = key.getModifiers();
    peer.handleKeyUpOrDown(true);
    peer.handleKeyPress(key);
    peer.handleKeyUpOrDown(false);
    juce::ModifierKeys::currentModifiers = {};
    settle();
}

juce::Component* UiHarness::findShownPopupMenu()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent(i); window->getName() == "menu" && window->isShowing())
            return window; // the framework's popup menu windows carry this name

    return nullptr;
}

juce::Component* UiHarness::waitForPopupMenu(int timeoutMs)
{
    if (!waitUntil([] { return findShownPopupMenu() != nullptr; }, timeoutMs))
        return nullptr;

    // The guard runs on real time, so this waits for time itself, not for the machine.
    auto shownAt = juce::Time::getMillisecondCounter();
    waitUntil([shownAt] { return juce::Time::getMillisecondCounter() > shownAt + POPUP_GUARD_MS; }, timeoutMs);
    return findShownPopupMenu();
}

bool UiHarness::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return runMessageLoopUntil(condition, timeoutMs);
}

void UiHarness::settle()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
}

juce::Image UiHarness::snapshot(juce::Component& component)
{
    settle();
    return component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
}

juce::File UiHarness::getScreensFolder(const juce::String& suite)
{
    juce::String folder = suite.isNotEmpty() ? suite : "unnamed";
    if (auto* info = testing::UnitTest::GetInstance()->current_test_info(); info != nullptr && suite.isEmpty())
        folder = info->test_suite_name();

    return juce::File(HALDEN_SCREENS_DIR).getChildFile(folder.replaceCharacter('/', '_'));
}

juce::File UiHarness::saveSnapshot(const juce::Image& image, const juce::String& name, const juce::String& suite)
{
    return saveSnapshot(image, name, getScreensFolder(suite));
}

juce::File UiHarness::saveSnapshot(const juce::Image& image, const juce::String& name, const juce::File& folder)
{
    folder.createDirectory();

    auto file = folder.getChildFile(juce::File::createLegalFileName(name) + ".png");
    file.deleteFile();

    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    EXPECT_TRUE(stream.openedOk() && png.writeImageToStream(image, stream)) << file.getFullPathName();
    return file;
}

juce::File UiHarness::saveSnapshot(juce::Component& component, const juce::String& name, const juce::String& suite)
{
    return saveSnapshot(snapshot(component), name, suite);
}

} // namespace halden::test
