/*
 * Saves the tree's state once, then tries on a timer to put it back until that works or the tries
 * run out. Starting again replaces the saved state and counts afresh.
 */
#include "UI/Edit/OpennessStateRestorer.h"

namespace Orvantis
{

OpennessStateRestorer::OpennessStateRestorer(juce::TreeView& treeToRestore) : tree(&treeToRestore) {}

OpennessStateRestorer::~OpennessStateRestorer()
{
    stopTimer();
}

void OpennessStateRestorer::startRestorerAction()
{
    if (tree == nullptr)
        return;

    savedState = tree->getOpennessState(true);
    attemptsLeft = ATTEMPTS;
    startTimer(INTERVAL_MS);
}

bool OpennessStateRestorer::canRestore() const
{
    bool anySelected = false;

    for (auto* selected : savedState->getChildWithTagNameIterator("SELECTED"))
    {
        anySelected = true;

        // One selected row found again is enough, even if others are still absent.
        if (tree->findItemFromIdentifierString(selected->getStringAttribute("id")) != nullptr)
            return true;
    }

    return !anySelected;
}

void OpennessStateRestorer::timerCallback()
{
    if (tree == nullptr || savedState == nullptr)
    {
        finish();
        return;
    }

    if (canRestore())
    {
        // A row chosen since the state was taken is the user's newer choice: it stays selected.
        tree->restoreOpennessState(*savedState, tree->getNumSelectedItems() == 0);
        finish();
        return;
    }

    // Compares before counting down: ticks one to ten see 10 to 1, and the eleventh sees 0 and
    // gives up.
    if (attemptsLeft-- <= 0)
        finish();
}

void OpennessStateRestorer::finish()
{
    savedState.reset();
    stopTimer();
}

} // namespace Orvantis
