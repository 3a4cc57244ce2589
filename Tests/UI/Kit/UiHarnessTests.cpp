/*
 * Tests the harness that sends mouse and key input to components. Events sent through it have to
 * arrive as real input would, so a small recorder counts what reaches it, and standard widgets
 * show the effect of clicks, typing and popup choices. Focus and popups may change with a delay,
 * so the tests wait for them before going on.
 */
#include "Support/UiHarness.h"

#include <gtest/gtest.h>

namespace
{

using halden::test::UiHarness;

// Records the mouse and key events that reach it.
struct EventRecorder : public juce::Component
{
    EventRecorder() { setWantsKeyboardFocus(true); }

    void mouseDown(const juce::MouseEvent& e) override
    {
        ++downs;
        lastDownWasRight = e.mods.isRightButtonDown();
        // Takes the focus on a press, so that a click is enough to send later keys here.
        grabKeyboardFocus();
    }
    void mouseUp(const juce::MouseEvent& e) override
    {
        ++ups;
        lastUpWasClick = e.mouseWasClicked();
    }
    void mouseDoubleClick(const juce::MouseEvent&) override { ++doubleClicks; }
    void mouseDrag(const juce::MouseEvent& e) override { dragOffset = e.getOffsetFromDragStart(); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override
    {
        wheelY += wheel.deltaY;
    }
    bool keyPressed(const juce::KeyPress& key) override
    {
        keys.add(key);
        // True marks the key as used, so it goes no further.
        return true;
    }

    int downs = 0, ups = 0, doubleClicks = 0;
    bool lastDownWasRight = false, lastUpWasClick = false;
    juce::Point<int> dragOffset;
    float wheelY = 0.0f;
    juce::Array<juce::KeyPress> keys;
};

TEST(UiHarness, DeliversClicksDoubleClicksAndRightClicksThroughThePeer)
{
    EventRecorder recorder;
    recorder.setSize(200, 100);
    UiHarness ui(recorder);

    ui.click(recorder, {20, 20});
    EXPECT_EQ(recorder.downs, 1);
    EXPECT_TRUE(recorder.lastUpWasClick);

    ui.click(recorder, {20, 20});
    EXPECT_EQ(recorder.doubleClicks, 0) << "separate clicks stay single";

    ui.doubleClick(recorder, {40, 40});
    EXPECT_EQ(recorder.doubleClicks, 1);

    ui.rightClick(recorder, {60, 60});
    EXPECT_TRUE(recorder.lastDownWasRight);
    // Each press has been followed by a release, the double and right clicks included.
    EXPECT_EQ(recorder.ups, recorder.downs);
}

TEST(UiHarness, DragsInStepsAndTurnsTheWheel)
{
    EventRecorder recorder;
    recorder.setSize(200, 100);
    UiHarness ui(recorder);

    ui.drag(recorder, {10, 10}, {110, 60}, 5);
    // From (10, 10) to (110, 60) is (100, 50); the offset kept is that of the last step. A drag
    // must not end as a click.
    EXPECT_EQ(recorder.dragOffset, juce::Point<int>(100, 50));
    EXPECT_FALSE(recorder.lastUpWasClick);

    ui.wheel(recorder, {50, 50}, 0.5f);
    EXPECT_FLOAT_EQ(recorder.wheelY, 0.5f);
}

TEST(UiHarness, TypesIntoTheFocusedEditorAndPressesKeysWithModifiers)
{
    juce::Component holder;
    holder.setSize(300, 100);
    juce::TextEditor editor;
    editor.setBounds(10, 10, 200, 30);
    holder.addAndMakeVisible(editor);
    EventRecorder recorder;
    recorder.setBounds(10, 50, 200, 40);
    holder.addAndMakeVisible(recorder);
    UiHarness ui(holder);

    ui.click(editor);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return editor.hasKeyboardFocus(true); }));
    ui.typeText("Episode 1");
    EXPECT_EQ(editor.getText(), "Episode 1");

    ui.click(recorder);
    // Keys go to whatever has the focus, so pressing before it has moved could reach the editor
    // instead.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return recorder.hasKeyboardFocus(true); }));
    ui.pressKey(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0));
    ASSERT_EQ(recorder.keys.size(), 1);
    EXPECT_TRUE(recorder.keys[0].getModifiers().isCtrlDown());

    auto file = UiHarness::saveSnapshot(holder, "editor-with-text");
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_TRUE(file.getFullPathName().contains("screens/UiHarness/"));
}

} // namespace

namespace
{

TEST(UiHarness, ChoosesFromAComboBoxPopupThroughItsOwnWindow)
{
    juce::Component holder;
    holder.setSize(300, 200);
    juce::ComboBox box("Format");
    box.addItemList({"WAV", "MP3", "MP4"}, 1);
    box.setSelectedId(1);
    box.setBounds(10, 10, 200, 30);
    holder.addAndMakeVisible(box);
    UiHarness ui(holder);

    ui.click(box);
    auto* popup = UiHarness::waitForPopupMenu();
    ASSERT_NE(popup, nullptr);
    UiHarness::saveSnapshot(*popup, "combo_popup");

    // The third row of the popup, whatever its exact item height.
    auto item = popup->getLocalBounds().reduced(0, 4);
    // The last of three equal rows runs from 4/6 to 6/6 of the height, so 5/6 is its middle: 60 of
    // 72. Multiplying first matters, because 5 / 6 alone is 0 in integers.
    auto third = juce::Point<int>(item.getCentreX(), item.getY() + item.getHeight() * 5 / 6);
    ui.moveMouse(*popup, third);
    ui.click(*popup, third);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return box.getSelectedId() == 3; }));
    // The popup must also go away once the choice is made.
    EXPECT_TRUE(UiHarness::waitUntil([] { return UiHarness::findShownPopupMenu() == nullptr; }));
}

} // namespace
