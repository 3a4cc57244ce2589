/*
 * Starts the application in Japanese and opens its windows one after another, taking a picture of
 * each and checking the texts of most of them. A check walks the tree of components twice: once
 * for texts the dictionary could translate but that still show in English, once for labels too
 * wide for their room. Modal windows go through shootModal, which also closes them, because the
 * next step takes whatever is modal then for its own window. The effect window and the pad page
 * are found and checked directly.
 */
#include "EndToEnd/RoadFixture.h"

#include "Core/EngineHelpers.h"
#include "Core/Utilities.h"
#include "Edit/EditHelper.h"
#include "Support/UiHarness.h"
#include "UI/Effects/EffectDialogWindow.h"
#include "UI/Timeline/EditComponent.h"
#include "UI/Timeline/TrackHeaderComponent.h"

namespace halden::test
{
namespace
{

/** The texts of the labels and buttons at or under a component. */
void collectTexts(juce::Component& component, juce::StringArray& texts)
{
    if (auto* label = dynamic_cast<juce::Label*>(&component))
        texts.add(label->getText());
    if (auto* button = dynamic_cast<juce::Button*>(&component))
        texts.add(button->getButtonText());
    // Only the children are tested for visibility, so the component passed in is read even if it
    // is hidden itself.
    for (auto* child : component.getChildren())
        if (child->isVisible())
            collectTexts(*child, texts);
}

/** The texts shown that the dictionary would have put into Japanese but that still show in English. */
juce::StringArray findEnglishLeft(juce::Component& window, const juce::StringArray& keptInEnglish)
{
    juce::StringArray texts, english;
    collectTexts(window, texts);
    // A text counts as English if translating it changes it. "Save" would become the Japanese word
    // and is listed, while the Japanese word is no key and comes back unchanged. A text missing
    // from the dictionary is not reported either.
    for (const auto& text : texts)
        if (text.isNotEmpty() && juce::translate(text) != text && !keptInEnglish.contains(text))
            english.add(text);
    return english;
}

/** The one-line labels at or under a component whose text is wider than their room even
    squeezed as far as the framework squeezes it (to 0.7 of its width unless the label says
    otherwise), so that the framework cuts it off. */
void collectCutOff(juce::Component& component, juce::StringArray& cutOff)
{
    if (auto* label = dynamic_cast<juce::Label*>(&component); label != nullptr && label->getText().isNotEmpty())
    {
        // The look-and-feel supplies the font the label is drawn with, which can differ from the
        // one set on the label.
        const auto font = label->getLookAndFeel().getLabelFont(*label);
        const auto room = label->getBorderSize().subtractedFrom(label->getLocalBounds());
        const auto width = font.getStringWidthFloat(label->getText());
        // A scale of 0 means the label has set none, and the default of 0.7 applies.
        const auto squeeze = label->getMinimumHorizontalScale() > 0.0f ? label->getMinimumHorizontalScale() : 0.7f;
        // Room for two lines or more lets the text wrap, so such labels are passed over. On one
        // line, a text 100 wide shrinks to 70 at most: it fits in 70 and is cut off in 65.
        if (room.getHeight() < 2 * font.getHeight() && width * squeeze > (float) room.getWidth())
            cutOff.add(label->getText() + " (" + juce::String(juce::roundToInt(width)) + " in " +
                       juce::String(room.getWidth()) + ")");
    }
    for (auto* child : component.getChildren())
        if (child->isVisible())
            collectCutOff(*child, cutOff);
}

/** The top-level window of type T on the desktop, showing, or null. */
template <typename T> T* findShowingWindow()
{
    // Searched from the front-most window back, so the one on top wins if several of type T show.
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = dynamic_cast<T*>(desktop.getComponent(i)); window != nullptr && window->isShowing())
            return window;
    return nullptr;
}

class InJapanese : public RoadTest
{
protected:
    // The setup is made before the base class exists, so japanese() has to be static.
    InJapanese() : RoadTest(japanese()) {}

    static WholeApplication::Setup japanese()
    {
        WholeApplication::Setup setup;
        setup.language = "ja";
        return setup;
    }

    static void expectJapaneseThatFits(juce::Component& window, const juce::String& step,
                                       const juce::StringArray& keptInEnglish = {})
    {
        // Both lists are gathered before anything is reported, and the checks are not fatal, so
        // one run names the faults of every window it reaches.
        juce::StringArray cutOff;
        collectCutOff(window, cutOff);
        const auto english = findEnglishLeft(window, keptInEnglish);
        EXPECT_TRUE(english.isEmpty()) << step << " shows in English: " << english.joinIntoString(", ");
        EXPECT_TRUE(cutOff.isEmpty()) << step << " cuts off: " << cutOff.joinIntoString(", ");
    }

    /** Shoots the modal window that shows now, checks its texts and closes it. With a button
        text given, that button is clicked first and the window shot a second time. */
    void shootModal(const juce::String& step, const juce::String& buttonToClick = {})
    {
        // The condition stores the component it finds, so the code below works on the same one
        // that passed the test.
        juce::Component* modal = nullptr;
        ASSERT_TRUE(LiveInput::waitUntil(
            [&] { return (modal = juce::Component::getCurrentlyModalComponent()) != nullptr && modal->isShowing(); }))
            << "no window for " << step;
        UiHarness::settle();
        screens->take(step);
        // The modal component may be only part of a window, so the check starts from the window at
        // the top.
        expectJapaneseThatFits(*modal->getTopLevelComponent(), step);
        if (buttonToClick.isNotEmpty())
        {
            // Callers pass the English text. It is translated here because the button shows the
            // Japanese one.
            auto* button = Orvantis::findButtonWithText(*modal->getTopLevelComponent(), juce::translate(buttonToClick));
            ASSERT_NE(button, nullptr) << buttonToClick;
            ASSERT_TRUE(input().click(*button));
            UiHarness::settle();
            screens->take(step + " after " + buttonToClick);
            expectJapaneseThatFits(*modal->getTopLevelComponent(), step + " after " + buttonToClick);
        }
        // Closed as the user closes it: its close button, or the chooser's cancel.
        auto* window = dynamic_cast<juce::DocumentWindow*>(modal->getTopLevelComponent());
        // A window without a close button, or a component that is no DocumentWindow, has nothing
        // to click. It is ended with 0, the usual JUCE result for a cancelled dialog.
        if (window != nullptr && window->getCloseButton() != nullptr)
            ASSERT_TRUE(input().click(*window->getCloseButton()));
        else
            modal->exitModalState(0);
        // The next call takes the current modal component for its window, so this one must be gone
        // before returning.
        ASSERT_TRUE(LiveInput::waitUntil([&] { return juce::Component::getCurrentlyModalComponent() == nullptr; }));
        UiHarness::settle();
    }
};

TEST_F(InJapanese, TheWindowsShowTheirTextsInJapanese)
{
    // Makes sure the dictionary is loaded. Without it every text would translate to itself, and
    // the search for English texts would find nothing and pass.
    ASSERT_EQ(juce::translate("Save"), juce::String(juce::CharPointer_UTF8("\xe4\xbf\x9d\xe5\xad\x98")));
    ASSERT_NO_FATAL_FAILURE(createProject("Japanese Show"));
    expectJapaneseThatFits(app.getWindow(), "the edit window");
    ASSERT_NO_FATAL_FAILURE(recordTake(1.0));

    // Both texts are the English keys: the loop translates the menu command, and shootModal the
    // button.
    const std::pair<const char*, const char*> commands[] = {{"Audio Interface", "Show advanced settings..."},
                                                            {"Export", ""}};
    for (const auto& [command, button] : commands)
    {
        ASSERT_NO_FATAL_FAILURE(runMenuCommand(juce::translate(command)));
        ASSERT_TRUE(LiveInput::waitUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }))
            << "no window for " << command;
        // An open JUCE menu is modal as well, so it has to be closed before shootModal looks for
        // the modal window.
        ASSERT_NO_FATAL_FAILURE(expectMenuClosed());
        ASSERT_NO_FATAL_FAILURE(shootModal(command, button));
    }

    // Opened by a direct call instead of a click. The callback does nothing because the chooser is
    // closed without a choice.
    EngineHelpers::browseForAudioFile(app.getCore().getEngine(), [](const juce::File&) {});
    ASSERT_NO_FATAL_FAILURE(shootModal("file chooser"));

    auto* editComponent = edit().getEditComponent();
    ASSERT_NE(editComponent, nullptr);
    const auto headers = editComponent->getTrackHeaders();
    ASSERT_FALSE(headers.isEmpty());
    ASSERT_TRUE(input().click(headers[0]->getEffectButton()));
    Orvantis::EffectDialogWindow* effects = nullptr;
    // The effect window is looked for on the desktop by its type, not as the modal component, and
    // it stays open while the scanner is shown from it.
    ASSERT_TRUE(
        LiveInput::waitUntil([&] { return (effects = findShowingWindow<Orvantis::EffectDialogWindow>()) != nullptr; }));
    auto& tree = effects->getContent().getTreeView();
    tree.getRootItem()->getSubItem(0)->setOpen(true);
    UiHarness::settle();
    screens->take("effect dialog");
    expectJapaneseThatFits(*effects, "the effect dialog");
    auto& builtins = *tree.getRootItem()->getSubItem(0);
    // Scrolls to the last entry of the folder, so the second picture shows the rows that may lie
    // below the visible part.
    tree.scrollToKeepItemVisible(builtins.getSubItem(builtins.getNumSubItems() - 1));
    UiHarness::settle();
    screens->take("effect dialog, the last built-in effects");
    ASSERT_TRUE(input().click(effects->getContent().getPluginButton()));
    ASSERT_NO_FATAL_FAILURE(shootModal("plug-in scanner"));
    // Hidden so that it cannot cover the edit window, which gets the next clicks.
    effects->setVisible(false);

    ASSERT_TRUE(input().click(edit().getPadButton()));
    auto& pads = edit().getPadPanel();
    ASSERT_TRUE(LiveInput::waitUntil([&] { return pads.isShowing(); }));
    ASSERT_TRUE(input().click(pads.getPadButton(0)));
    // The pad's properties appear only after a pad has been clicked, and their texts belong to the
    // check below.
    ASSERT_TRUE(LiveInput::waitUntil([&] { return pads.getPadPropertyComponent() != nullptr; }));
    UiHarness::settle();
    screens->take("pad page");
    // The pad's send button reads "Export" in every language.
    expectJapaneseThatFits(pads, "the pad page", {"Export"});
}

} // namespace
} // namespace halden::test
