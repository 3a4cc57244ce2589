/*
 * Keeps the view settings of an edit in a child of the edit's own value tree and converts between
 * time and pixels. The constructor finds or creates that child, binds the cached values to it and
 * then discards a stored range that cannot be used. Later range changes go through setViewRange,
 * which refuses unusable ranges and writes outside the undo history. The conversions and the ruler
 * ticks read the same range, so they agree with each other.
 */
#include "UI/Timeline/EditViewState.h"

#include "Core/IDs.h"

#include <cmath>

namespace Orvantis
{

namespace
{
constexpr double defaultViewStart = 0.0;
constexpr double defaultViewEnd = 60.0;

// Major steps of the ruler, seconds; the first that gives at least 100 pixels is used.
constexpr double majorTickSteps[] = {0.01, 0.02, 0.05, 0.1,  0.2,  0.5,  1,     2,     5,     10,     30,    60,
                                     120,  300,  600,  1800, 3600, 7200, 18000, 36000, 72000, 180000, 360000};
constexpr int minimumPixelsPerMajorTick = 100;

// The steps ascend, so the first match is the finest one that fits. For 600 pixels and 60 s, a
// step of 5 gives 50 pixels and 10 gives 100, so 10 is chosen.
double chooseMajorTickStep(int width, double span)
{
    for (auto step : majorTickSteps)
        if (juce::roundToInt(width * step / span) >= minimumPixelsPerMajorTick)
            return step;

    return 1.0;
}
} // namespace

EditViewState::EditViewState(engine::Edit& e, engine::SelectionManager& sm, EditComponent* owner)
    : edit(e), selectionManager(sm), editComponent(owner)
{
    state = edit.state.getChildWithName(IDs::EDITVIEWSTATE);

    if (!state.isValid())
    {
        state = juce::ValueTree(IDs::EDITVIEWSTATE);
        edit.state.appendChild(state, nullptr);
    }

    // Values bound with the undo manager become undoable when assigned directly; those bound with
    // nullptr do not. The view range is therefore written through writeWithoutUndo.
    auto* um = &edit.getUndoManager();
    showGlobalTrack.referTo(state, IDs::showGlobalTrack, um, false);
    showMarkerTrack.referTo(state, IDs::showMarkerTrack, um, false);
    showChordTrack.referTo(state, IDs::showChordTrack, um, false);
    showArranger.referTo(state, IDs::showArranger, um, false);
    drawWaveforms.referTo(state, IDs::drawWaveforms, um, true);
    showHeaders.referTo(state, IDs::showHeaders, um, true);
    showFooters.referTo(state, IDs::showFooters, um, true);
    showMidiDevices.referTo(state, IDs::showMidiDevices, um, false);
    showWaveDevices.referTo(state, IDs::showWaveDevices, um, true);
    viewX1.referTo(state, IDs::viewX1, um, defaultViewStart);
    viewX2.referTo(state, IDs::viewX2, um, defaultViewEnd);
    viewY.referTo(state, IDs::viewY, um, 0.0);
    MultiSelecthMode.referTo(state, IDs::MultiSelecthMode, nullptr, false);
    TimeStretchMode.referTo(state, IDs::TimeStretchMode, nullptr, false);
    showTrackEffectIndex.referTo(state, IDs::showTrackEffectIndex, nullptr, -1);

    // Needs the bindings above, since it reads and refreshes viewX1 and viewX2.
    dropUnusableStoredRange();
}

EditViewState::~EditViewState() = default;

bool EditViewState::isUsableRange(double start, double end)
{
    // The finite check is needed as well, because an infinite end would pass the comparison alone.
    return std::isfinite(start) && std::isfinite(end) && end > start;
}

// A damaged document could hold a range that would divide by zero in every conversion; such a
// range is forgotten, so the view opens at its defaults.
void EditViewState::dropUnusableStoredRange()
{
    if (isUsableRange(viewX1.get(), viewX2.get()))
        return;

    state.removeProperty(IDs::viewX1, nullptr);
    state.removeProperty(IDs::viewX2, nullptr);
    // With the property gone, the refresh makes the cached value fall back to its default at once.
    viewX1.forceUpdateOfCachedValue();
    viewX2.forceUpdateOfCachedValue();
}

int EditViewState::timeToPixel(double time, int width) const
{
    // In a view of 10 to 70 s on 600 pixels, 25 s falls on pixel 150. Times before the view give
    // negative pixels.
    return juce::roundToInt((time - viewX1.get()) * width / getViewLength());
}

double EditViewState::pixelToTime(double x, int width) const
{
    // The reverse of timeToPixel without rounding; the width must not be zero.
    return x / width * getViewLength() + viewX1.get();
}

juce::Array<TickInfo> EditViewState::getTickInfos(int width) const
{
    juce::Array<TickInfo> ticks;
    const double start = viewX1.get(), end = viewX2.get(), span = end - start;

    if (width <= 0 || !isUsableRange(start, end))
        return ticks;

    const auto major = chooseMajorTickStep(width, span);
    const auto minor = major / 10.0;
    // Starts at the major step at or before the view, so the first ticks can have negative pixels.
    // A view of 25 to 85 s on 600 pixels has steps of 10 s and starts at 20 s, pixel -50.
    const auto first = std::floor(start / major) * major;

    if (end <= first)
        return ticks;

    auto runningTime = first;

    for (int k = 0;; ++k)
    {
        // Multiplying from the first tick keeps rounding errors from adding up in the tick times;
        // runningTime only decides when to stop.
        const auto time = first + k * minor;
        // Every tenth tick is a major one with level 3, the one halfway between gets 2 and the
        // rest get 1.
        const auto level = k % 10 == 0 ? 3 : (k % 5 == 0 ? 2 : 1);
        ticks.add({time, juce::roundToInt((time - start) * width / span), level, major < 1.0});
        runningTime += minor;

        if (runningTime >= end)
            break;
    }

    return ticks;
}

void EditViewState::writeWithoutUndo(const juce::Identifier& property, juce::CachedValue<double>& value,
                                     double newValue)
{
    // The second test lets a value equal to the default be stored the first time, when the
    // property does not exist yet.
    if (value.get() == newValue && state.hasProperty(property))
        return;

    state.setProperty(property, newValue, nullptr);
    value.forceUpdateOfCachedValue();
}

void EditViewState::setViewRange(double start, double end)
{
    if (!isUsableRange(start, end))
        return;

    // Tree listeners are called between the two writes, when the start is new and the end still
    // old. EditComponent only raises a flag at that point and reads the range later, when both are
    // in place.
    writeWithoutUndo(IDs::viewX1, viewX1, start);
    writeWithoutUndo(IDs::viewX2, viewX2, end);
}

} // namespace Orvantis
