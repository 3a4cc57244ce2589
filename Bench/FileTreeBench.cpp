// The project file tree over a "Podcast" folder of 10,000 files: the time from pointing the tree
// at the project folder to the first paint that shows the folder's rows (aim: 0.5 s), and to
// the whole listing; and the longest turn of the message loop meanwhile, since the folder is
// listed off the message thread and the window must keep answering (aim: 100 ms). The message
// loop runs throughout, as in the application; the paint is a snapshot of the tree. Medians of
// 5 rounds; exits non-zero when an aim is missed.

#include "UI/Edit/MyFileFilter.h"
#include "UI/Edit/MyFileTreeComponent.h"

#include "SideBySide.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
using namespace halden::bench;

constexpr int numFiles = 10000, rounds = 5;
constexpr double firstPaintAimSeconds = 0.5, longestTurnAimSeconds = 0.1;

struct ProjectFolder
{
    ProjectFolder()
    {
        podcast.createDirectory();
        folder.getChildFile("Sound Pad").createDirectory();
        for (int i = 0; i < numFiles; ++i)
            podcast.getChildFile("take " + juce::String(i) + ".wav").create();
    }

    ~ProjectFolder() { folder.deleteRecursively(); }

    juce::File folder{
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("halden-bench", {})};
    juce::File podcast{folder.getChildFile("Podcast")};
};

juce::TreeViewItem* findPodcastRow(juce::TreeView& tree)
{
    auto* root = tree.getRootItem();
    return root != nullptr && root->getNumSubItems() > 0 ? root->getSubItem(0) : nullptr;
}

/** The message loop run until the condition holds, in steps of a millisecond; answers the
    longest time one turn of the loop took, which is how long the window could not answer. */
double longestTurnUntil(const std::function<bool()>& condition, double timeoutSeconds, bool& met)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutSeconds * 1000.0;
    double longest = 0.0;
    met = false;

    while (!(met = condition()) && juce::Time::getMillisecondCounterHiRes() < end)
        longest = std::max(longest, timeOnce([] { juce::MessageManager::getInstance()->runDispatchLoopUntil(1); }));

    return longest;
}

struct Listing
{
    double toFirstPaint = 0.0, toAllRows = 0.0, longestTurn = 0.0;
    bool complete = false;
};

Listing listOnce(const ProjectFolder& project)
{
    juce::TimeSliceThread thread("Directory thread");
    thread.startThread(juce::Thread::Priority::low);
    Orvantis::MyFileFilter filter;
    Orvantis::FolderContentsList list(&filter, thread);
    Orvantis::MyFileTreeComponent tree(list);
    tree.setDefaultOpenness(true);
    tree.setItemHeight(26);
    tree.setSize(330, 400);

    Listing listing;
    bool rowsShown = false, allShown = false;
    auto start = juce::Time::getMillisecondCounterHiRes();
    list.setDirectory(project.folder, true, true);
    tree.refresh();

    listing.longestTurn = longestTurnUntil(
        [&]
        {
            auto* podcast = findPodcastRow(tree);
            return podcast != nullptr && podcast->getNumSubItems() > 0;
        },
        60.0, rowsShown);
    tree.createComponentSnapshot(tree.getLocalBounds()); // the first paint with the rows
    listing.toFirstPaint = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

    listing.longestTurn =
        std::max(listing.longestTurn,
                 longestTurnUntil([&] { return findPodcastRow(tree)->getNumSubItems() == numFiles; }, 60.0, allShown));
    listing.toAllRows = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    listing.complete = rowsShown && allShown;
    thread.stopThread(2000);
    return listing;
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI juce;
    bool allMet = true;
    {
        ProjectFolder project;
        Timings firstPaint, allRows, longestTurn;

        for (int round = 0; round < rounds; ++round)
        {
            auto listing = listOnce(project);
            if (!listing.complete)
                allMet = reportAim(false, "the folder listed within a minute");
            firstPaint.seconds.push_back(listing.toFirstPaint);
            allRows.seconds.push_back(listing.toAllRows);
            longestTurn.seconds.push_back(listing.longestTurn);
        }

        std::cout << "The file tree over a folder of " << numFiles << " files:\n"
                  << "  to the first paint with rows: " << firstPaint.describe() << "; aim <= " << firstPaintAimSeconds
                  << " s\n"
                  << "  to the whole listing: " << allRows.describe() << "\n"
                  << "  longest turn of the message loop meanwhile: " << longestTurn.describe()
                  << "; aim <= " << longestTurnAimSeconds << " s" << std::endl;
        allMet =
            reportAim(firstPaint.median() <= firstPaintAimSeconds,
                      "first paint in " + juce::String(firstPaint.median() * 1000.0, 0) +
                          " ms against an aim of at most " + juce::String(firstPaintAimSeconds * 1000.0) + " ms") &&
            allMet;
        allMet =
            reportAim(longestTurn.median() <= longestTurnAimSeconds,
                      "the window answered within " + juce::String(longestTurn.median() * 1000.0, 0) +
                          " ms against an aim of at most " + juce::String(longestTurnAimSeconds * 1000.0) + " ms") &&
            allMet;
    }

    std::cout << (allMet ? "All aims met." : "Some aims were MISSED (see above).") << std::endl;
    return allMet ? 0 : 1;
}
