#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Orvantis
{

/** Brings a tree's open folders, selection and scroll position back after its rows were rebuilt.

    The rows of a rescanned folder arrive some time after the rescan starts, so the saved state is
    put back only once a row that was selected exists again (or at once when nothing was
    selected); after ATTEMPTS further tries, about a second, it is given up. A selection made in
    the meantime is kept. Message thread only; the tree may go at any time.
*/
class OpennessStateRestorer : private juce::Timer
{
public:
    explicit OpennessStateRestorer(juce::TreeView&);
    ~OpennessStateRestorer() override;

    /** Takes the tree's state now, to be put back after the coming rebuild. */
    void startRestorerAction();

    static constexpr int ATTEMPTS = 10;
    static constexpr int INTERVAL_MS = 100;

private:
    void timerCallback() override;
    bool canRestore() const;
    void finish();

    juce::Component::SafePointer<juce::TreeView> tree;
    std::unique_ptr<juce::XmlElement> savedState;
    int attemptsLeft = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OpennessStateRestorer)
};

} // namespace Orvantis
