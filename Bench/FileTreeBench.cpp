// The project file tree over a "Podcast" folder of 10,000 files: the time from pointing the tree
// at the project folder to the first paint that shows the folder's rows, and to the whole
// listing. The message loop runs throughout, as in the application; the paint is a snapshot of
// the tree, so no display is needed.

#include "UI/Edit/MyFileFilter.h"
#include "UI/Edit/MyFileTreeComponent.h"

#include "GuiBench.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
using halden::bench::runLoopUntil;

constexpr int numFiles = 10000;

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

void listTenThousandFiles(benchmark::State& state)
{
    ProjectFolder project;
    double totalToAllRows = 0.0;

    for (auto _ : state)
    {
        juce::TimeSliceThread thread("Directory thread");
        thread.startThread(juce::Thread::Priority::low);
        Orvantis::MyFileFilter filter;
        Orvantis::FolderContentsList list(&filter, thread);
        Orvantis::MyFileTreeComponent tree(list);
        tree.setDefaultOpenness(true);
        tree.setItemHeight(26);
        tree.setSize(330, 400);

        auto start = juce::Time::getMillisecondCounterHiRes();
        list.setDirectory(project.folder, true, true);
        tree.refresh();

        auto rowsShown = runLoopUntil(
            [&]
            {
                auto* podcast = findPodcastRow(tree);
                return podcast != nullptr && podcast->getNumSubItems() > 0;
            },
            60.0);
        tree.createComponentSnapshot(tree.getLocalBounds()); // the first paint with the rows
        auto firstPaint = juce::Time::getMillisecondCounterHiRes();

        auto allShown = runLoopUntil([&] { return findPodcastRow(tree)->getNumSubItems() == numFiles; }, 60.0);
        totalToAllRows += (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;

        if (!rowsShown || !allShown)
            state.SkipWithError("the folder was not listed within a minute");

        state.SetIterationTime((firstPaint - start) / 1000.0);
        thread.stopThread(2000);
    }

    state.counters["secondsToAllRows"] = totalToAllRows / (double) state.iterations();
}
} // namespace

BENCHMARK(listTenThousandFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return halden::bench::runGuiBenchmarks(argc, argv);
}
