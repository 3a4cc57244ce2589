/*
 * Finds click positions by building the main component in this process and reading its geometry.
 * The name editor exists only in the new project form, so the button is clicked and the dialog
 * awaited before it is measured, then closed again.
 */
#include "Support/ChooserLayout.h"
#include "Support/LiveInput.h"
#include "Support/ScriptedDialogService.h"
#include "Support/UiHarness.h"
#include "Support/WholeApplication.h"

#include "Core/ApplicationCore.h"
#include "Core/AssetUtility.h"
#include "UI/Common/MainComponent.h"
#include "UI/Common/NewProjectPanel.h"

#include <gtest/gtest.h>

namespace halden::test
{

ChooserLayout ChooserLayout::measure(juce::Point<int> windowSize)
{
    Orvantis::ScopedAssetDirectory assets{juce::File(HALDEN_TEST_APP_FOLDER).getChildFile("Resources/Assets")};
    Orvantis::ApplicationCore core{"en"};
    ScriptedDialogService dialogs;
    Orvantis::MainComponent main(core, dialogs);
    main.setSize(windowSize.x, windowSize.y);

    ChooserLayout layout;
    auto& chooser = main.getProjectPanel();
    layout.newProjectButton = main.getLocalArea(&chooser, chooser.getNewProjectButton().getBounds()).getCentre();
    auto& list = chooser.getList();
    // With a fixed width the centre is 200 pixels from the row's left edge, whatever the window's
    // width.
    const auto row = list.getRowPosition(0, true).withWidth(400);
    layout.firstRow = main.getLocalArea(&list, row).getCentre();

    chooser.getNewProjectButton().triggerClick();
    NewProjectPanel* form = nullptr;
    EXPECT_TRUE(
        LiveInput::waitUntil([&] { return (form = WholeApplication::findInModal<NewProjectPanel>()) != nullptr; }));
    // If the form never appears, the failure is already recorded and nameEditor stays at (0, 0).
    if (form != nullptr)
    {
        auto& window = *form->getTopLevelComponent();
        layout.nameEditor = form->getNameEditor().getScreenBounds().getCentre() - window.getScreenPosition();
    }
    // The dialog must end while `main` and `dialogs`, both locals, still exist.
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState(0);
    UiHarness::settle();
    return layout;
}

} // namespace halden::test
