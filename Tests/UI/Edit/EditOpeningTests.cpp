/*
 * Checks two things a user sees once an edit is open: the typeface of the time read-outs and the
 * state a reopened project starts in. The typeface is judged by pixels, comparing each read-out on
 * screen with a twin label painted off screen in a known font. The reopening test saves, closes
 * and opens the same project file through the project manager and waits for the window to follow
 * each step.
 */
#include "UI/Edit/EditWindowFixture.h"

#include "Support/ShownPixels.h"
#include "Support/ToolOnScreen.h"

#include "UI/Common/OrvantisLookAndFeel.h"
#include "UI/Edit/EditCommandIDs.h"

namespace halden::test
{
namespace
{

constexpr juce::uint32 WINDOW_COLOUR = 0xffebebeb;

/** How a read-out of the window would look in that font: a label set up as the window's are,
    painted over the window's colour. */
juce::Image paintTwin(const juce::Label& readOut, const juce::Font& font)
{
    juce::Label twin;
    twin.setBorderSize(readOut.getBorderSize());
    twin.setJustificationType(readOut.getJustificationType());
    // The twin has no parent to inherit from, so the colours the original resolves through its own
    // look-and-feel are set on it explicitly.
    for (auto id : {juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId})
        twin.setColour(id, readOut.findColour(id));
    twin.setFont(font);
    twin.setText(readOut.getText(), juce::dontSendNotification);
    twin.setSize(readOut.getWidth(), readOut.getHeight());

    juce::Image picture(juce::Image::RGB, twin.getWidth(), twin.getHeight(), true);
    juce::Graphics g(picture);
    // The picture has no alpha channel, so the window's colour must lie under the label's
    // transparent parts, as it does on screen.
    g.fillAll(juce::Colour(WINDOW_COLOUR));
    g.drawImageAt(twin.createComponentSnapshot(twin.getLocalBounds(), true, 1.0f), 0, 0);
    return picture;
}

TEST_F(EditWindow, ThePositionAndRangeReadOutsAreDrawnInTheMediumFace)
{
    auto* lookAndFeel = dynamic_cast<Orvantis::OrvantisLookAndFeel*>(&panel().getLookAndFeel());
    ASSERT_NE(lookAndFeel, nullptr);
    ASSERT_NE(lookAndFeel->mediumTypeface, nullptr) << "the asset folder's fonts";

    for (auto* readOut : {&panel().getTimeLabel(), &panel().getStartTimeLabel(), &panel().getEndTimeLabel(),
                          &panel().getLengthTimeLabel()})
    {
        const auto shown = ShownPixels::capture(*readOut);
        const auto name = readOut == &panel().getTimeLabel() ? "position" : "range";
        const auto height = readOut->getFont().getHeight();
        const auto medium = juce::Font(lookAndFeel->mediumTypeface).withHeight(height);
        EXPECT_EQ(ShownPixels::countDifferences(shown, paintTwin(*readOut, medium)), 0)
            << name << " read-out " << readOut->getText();
        // A match with the medium face would prove little if both faces painted alike, so the
        // default face at the same height has to differ.
        EXPECT_GT(ShownPixels::countDifferences(shown, paintTwin(*readOut, juce::Font(height))), 0)
            << name << " read-out " << readOut->getText() << " looks as in the default face";
    }
    UiHarness::saveSnapshot(ShownPixels::capture(panel()), "read-outs");
}

TEST_F(EditWindow, OpeningAnEditPutsTheMasterFaderAtZeroDecibels)
{
    auto& projects = fixture.core.getProjectManager();
    auto project = projects.getCurrentProject();
    const auto document = project->file;
    // Saves a position other than the expected one, so that 0.74 after reopening cannot be the
    // stored value.
    panel().getEdit()->getMasterVolumePlugin()->setSliderPos(0.3f);
    ASSERT_TRUE(project->save());
    projects.closeCurrentProject();
    // Without this wait, the check for a non-null edit after reopening could be met by the old
    // edit.
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getEdit() == nullptr; }));

    ASSERT_NE(projects.openProject(document), nullptr);
    ASSERT_TRUE(UiHarness::waitUntil([&] { return panel().getEdit() != nullptr; }));
    EXPECT_FLOAT_EQ(panel().getEdit()->getMasterVolumePlugin()->getSliderPos(), 0.7408182f);

    ui().moveMouseAway();
    EXPECT_TRUE(
        ToolOnScreen::waitUntilLooks(*panel().getToolbar().getTool(Orvantis::EditCommandIDs::undo), false, false))
        << "opening leaves nothing to undo";
}

} // namespace
} // namespace halden::test
