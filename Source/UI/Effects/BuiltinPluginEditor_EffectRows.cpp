/*
 * Picks the rows for an effect by its runtime class and adds them in display order. Constant
 * tables hold the descriptions and steps, and the bindings to parameters or cached values are
 * supplied separately and matched to them by position. Effects whose rows share one kind of
 * binding go through a common template, while the others add their rows singly. The pitch shifter
 * also changes after construction: its button swaps the first row between a fine and a
 * whole-semitone slider.
 */
#include "Edit/NoiseGatePlugin.h"
#include "UI/Effects/BuiltinPluginEditor.h"

#include <cmath>

// The rows of each built-in effect: their order, descriptions, steps, bindings and colours.

namespace Orvantis
{

namespace
{
using PCINIT = BuiltinPluginEditor::PCINIT;
using SliderRow = BuiltinPluginEditor::SliderRow;

const juce::Colour noTint = juce::Colours::transparentBlack;
const juce::Colour bandTint{0x102C648Au}; // every other equaliser band

// In each description, tabs separate the label with its unit, the slider's range and default, the
// mapping to the stored value, and the mapping to the shown text. The two mappings may use
// different units: the attack is stored as 0.0003 to 0.2 but shown as 0.3 to 200 msec. The order
// must match the bindings in addRowsForPlugin().
const PCINIT noiseGateRows[] = {
    {"\tGate Attack Time;msec\t0~1;N0.1\texp!0~1!0.0003~0.2\texp!0~1!0.3~200!%.1f,x!%f,x", 0},
    {"\tGate Release Time;msec\t0~1;N0.1\texp!0~1!0.01~0.3\texp!0~1!10~300!%.1f,x!%f,x", 0},
    {"\tThreshold;dB\t0~1;N-40\tlin!0~1!-90~0\tlin!0~1!-90~0!%.2f,x!%f,x", 0},
};

// The threshold is stored as a linear gain and shown in decibels, so 0.01 reads as -40 and 1 as 0.
// The ratio is stored inverted: 0.5 is shown as 2.00:1, and the slider's lowest position stores 0,
// shown as INF:1.
const PCINIT compressorRows[] = {
    {"\tThreshold;dB\t0~1;N10^(-6/20)\texp!0~1!0.01~1\tlin!0~1!-40~0!%.2f,x!%f,x", 0},
    {"\tRatio\t0~1;N0.5\tpt!0!0; exp!0~1!0.01~0.95\tpt!0!INF:1; exp!0~1!0.01~0.95!%.2f:1,1/x!%f,1/x", 0},
    {"\tAttack;msec\t0~1;N100\texp!0~1!0.3~200\texp!0~1!0.3~200!%.1f,x!%f,x", 0},
    {"\tRelease;msec\t0~1;N100\texp!0~1!10~300\texp!0~1!10~300!%.1f,x!%f,x", 0},
    {"\tOutput gain;dB\t0~1;N0\tlin!0~1!-10~24\tlin!0~1!-10~24!%.2f,x!%f,x", 0},
};

// Each band takes three rows in a row: frequency, gain and Q. The tint in addEqualiserRows()
// counts on this grouping. A step of 1 keeps the frequencies at whole hertz.
const PCINIT equaliserRows[] = {
    {"\tLow-shelf freq;Hz\t0~1;N80\texp!0~1!20~20000\texp!0~1!20~20000!%.0f,x!%f,x", 1},
    {"\tLow-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x", 0},
    {"\tLow-shelf Q\t0~1;N0.5\tlin!0~1!0.1~4\tlin!0~1!0.1~4!%.2f,x!%f,x", 0},
    {"\tMid freq 1;Hz\t0~1;N3000\texp!0~1!20~20000\texp!0~1!20~20000!%.0f,x!%f,x", 1},
    {"\tMid gain 1;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x", 0},
    {"\tMid Q 1\t0~1;N0.5\tlin!0~1!0.1~4\tlin!0~1!0.1~4!%.2f,x!%f,x", 0},
    {"\tMid freq 2;Hz\t0~1;N5000\texp!0~1!20~20000\texp!0~1!20~20000!%.0f,x!%f,x", 1},
    {"\tMid gain 2;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x", 0},
    {"\tMid Q 2\t0~1;N0.5\tlin!0~1!0.1~4\tlin!0~1!0.1~4!%.2f,x!%f,x", 0},
    {"\tHigh-shelf freq;Hz\t0~1;N17000\texp!0~1!20~20000\texp!0~1!20~20000!%.0f,x!%f,x", 1},
    {"\tHigh-shelf gain;dB\t0~1;N0\tlin!0~1!-20~20\tlin!0~1!-20~20!%.2f,x!%f,x", 0},
    {"\tHigh-shelf Q\t0~1;N0.5\tlin!0~1!0.1~4\tlin!0~1!0.1~4!%.2f,x!%f,x", 0},
};

// The step applies to the stored value, not to the shown one: a room size step of 0.1 moves the
// display by 1 on its scale of 1 to 11, and a step of 0.01 is one percent. The wet and dry levels
// read 0 dB at their own maximum, 1/3 and 1/2, and their lowest position stores 0, shown as -INF.
const PCINIT reverbRows[] = {
    {"\tRoom Size\t0~1;N0.3\tlin!0~1!0~1\tlin!0~1!1~11!%.0f,x!%f,x", 0.1},
    {"\tDamping;%\t0~1;N0.5\tlin!0~1!0~1\tlin!0~1!0~100!%.0f,x!%f,x", 0.01},
    {"\tWet Level;dB\t0~1;N1/3\tpt!0!0; exp!0~1!0.001/3~1/3\tpt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0},
    {"\tDry Level;dB\t0~1;N1/2\tpt!0!0; exp!0~1!0.001/2~1/2\tpt!0!-INF; lin!0~1!-60~0!%.2f,x!%f,x", 0},
    {"\tWidth;%\t0~1;N1\tlin!0~1!0~1\tlin!0~1!0~100!%.0f,x!%f,x", 0.01},
};

const PCINIT delayRows[] = {
    {"\tFeedback;dB\t0~1;N-6\tlin!0~1!-30~0\tlin!0~1!-30~0!%.2f,x!%f,x", 0},
    {"\tTime;msec\t0~1;N150\tlin!0~1!1~1000\tlin!0~1!1~1000!%.1f,x!%f,x", 0},
    {"\tMix;%\t0~1;N0.3\tlin!0~1!0~1\tlin!0~1!0~100!%.0f,x!%f,x", 0.01},
};

const PCINIT chorusRows[] = {
    {"\tDepth;msec\t0~1;N3\texp!0~1!0.1~20\texp!0~1!0.1~20!%.1f,x!%f,x", 0},
    {"\tSpeed;Hz\t0~1;N1\texp!0~1!0.1~10\texp!0~1!0.1~10!%.1f,x!%f,x", 0},
    {"\tWidth;%\t0~1;N0.5\tlin!0~1!0~1\tlin!0~1!0~100!%.0f,x!%f,x", 0.01},
    {"\tAmount(Wet);%\t0~1;N0.5\tlin!0~1!0~1\tlin!0~1!0~100!%.0f,x!%f,x", 0.01},
};

const PCINIT phaserRows[] = {
    {"\tSpeed;Hz\t0~1;N0.4\tpt!0!0; exp!0~1!0.1-%epsf~16\tpt!0!0.0; exp!0~1!0.1-%epsf~16!%.1f,x!%f,x", 0},
    {"\tDepth;Oct\t0~1;N5\tlin!0~1!0.1~7\tlin!0~1!0.1~7!%.1f,x!%f,x", 0},
    {"\tFeedback;%\t0~1;N0.7\tlin!0~1!0~0.99\tlin!0~1!0~99!%.1f,x!%f,x", 0},
};

const PCINIT finePitch{"\tPitch;Semitones\t0~1;N0\tlin!0~1!-24~24\tlin!0~1!-24~24!%.2f,x!%f,x", 0};
// Same range and mapping as the fine pitch, so a stored value means the same in both; only the
// step and the number of decimals shown differ.
const PCINIT chromaticPitch{"\tPitch;Semitones\t0~1;N0\tlin!0~1!-24~24\tlin!0~1!-24~24!%.0f,x!%f,x", 1};

const PCINIT filterFrequency{"\tFrequency;Hz\t0~1;N100\texp!0~1!10~22000\texp!0~1!10~22000!%.0f,x!%f,x", 1};
const PCINIT filterMode{"\tLPF/HPF\t0~1;1\tenum!0~1!0,1\tenum!0~1!LPF,HPF", 0};

// Pairs the binding at each position with the table entry at the same position. The table's length
// is known at compile time but the list's is not, hence the assertion: a longer list would read
// past the table, and a shorter one would leave rows out.
template <typename Binding, size_t numRows>
void addSliderRows(
    BuiltinPluginEditor& editor, const PCINIT (&table)[numRows], std::initializer_list<Binding> bindings,
    std::function<juce::Colour(size_t)> colourOfRow = [](size_t) { return noTint; })
{
    jassert(bindings.size() == numRows);
    size_t index = 0;
    for (auto binding : bindings)
    {
        editor.addRow(new SliderRow(colourOfRow(index), table[index], binding));
        ++index;
    }
}

// The row's index divided by 3 gives its band: row 4 is in band 1, which is odd and tinted, while
// row 7 is in band 2 and is not.
void addEqualiserRows(BuiltinPluginEditor& editor, engine::EqualiserPlugin& eq)
{
    // The first mid band and the high shelf are tinted, so the four bands alternate.
    addSliderRows<engine::AutomatableParameter::Ptr>(editor, equaliserRows,
                                                     {eq.loFreq, eq.loGain, eq.loQ, eq.midFreq1, eq.midGain1, eq.midQ1,
                                                      eq.midFreq2, eq.midGain2, eq.midQ2, eq.hiFreq, eq.hiGain, eq.hiQ},
                                                     [](size_t row) { return (row / 3) % 2 == 1 ? bandTint : noTint; });

    editor.addRow(new BuiltinPluginEditor::CommandRow(
        noTint, juce::translate("GAIN RESET"),
        [&eq]
        {
            // Only the gains are reset; frequencies and Q stay as they are. A gain already stored
            // as 0 is not written again.
            for (auto* gain : {&eq.loGainValue, &eq.midGain1Value, &eq.midGain2Value, &eq.hiGainValue})
                BuiltinPluginEditor::storeIfChanged(*gain, 0.0f);
        }));
}

// The time is bound to a cached value and the other two rows to parameters, so the template, which
// takes one kind of binding per call, does not fit here.
void addDelayRows(BuiltinPluginEditor& editor, engine::DelayPlugin& delay)
{
    editor.addRow(new SliderRow(noTint, delayRows[0], delay.feedback));
    editor.addRow(new SliderRow(noTint, delayRows[1], &delay.lengthMs));
    editor.addRow(new SliderRow(noTint, delayRows[2], delay.mixProportion));
}

void addLowPassRows(BuiltinPluginEditor& editor, engine::LowPassPlugin& filter)
{
    editor.addRow(new SliderRow(noTint, filterFrequency, filter.frequency));
    // The stored values stand in the same order as the texts in filterMode: low pass for LPF, then
    // high pass for HPF.
    editor.addRow(new BuiltinPluginEditor::SelectorRow(
        noTint, filterMode, {engine::LowPassPlugin::lowPassMode, engine::LowPassPlugin::highPassMode}, &filter.mode));
}

void addNoEditorLabel(BuiltinPluginEditor& editor)
{
    auto* label = new juce::Label({}, juce::translate("no editor available"));
    label->setJustificationType(juce::Justification::centred);
    editor.addRow(label);
}
} // namespace

void BuiltinPluginEditor::addRowsForPlugin()
{
    using Ptr = engine::AutomatableParameter::Ptr;
    using Cached = juce::CachedValue<float>*;

    // The first matching cast wins, so a class derived from another one listed here would have to
    // be tested before its base.
    if (auto* gate = dynamic_cast<NoiseGatePlugin*>(&plugin))
        addSliderRows<Ptr>(*this, noiseGateRows, {gate->gateAttack, gate->gateRelease, gate->threshold});
    else if (auto* compressor = dynamic_cast<engine::CompressorPlugin*>(&plugin))
        addSliderRows<Ptr>(*this, compressorRows,
                           {compressor->threshold, compressor->ratio, compressor->attack, compressor->release,
                            compressor->outputGain});
    else if (auto* eq = dynamic_cast<engine::EqualiserPlugin*>(&plugin))
        addEqualiserRows(*this, *eq);
    else if (auto* reverb = dynamic_cast<engine::ReverbPlugin*>(&plugin))
        addSliderRows<Ptr>(*this, reverbRows,
                           {reverb->roomSize, reverb->damping, reverb->wetLevel, reverb->dryLevel, reverb->width});
    else if (auto* delay = dynamic_cast<engine::DelayPlugin*>(&plugin))
        addDelayRows(*this, *delay);
    else if (auto* chorus = dynamic_cast<engine::ChorusPlugin*>(&plugin))
        addSliderRows<Cached>(*this, chorusRows,
                              {&chorus->depthMs, &chorus->speedHz, &chorus->width, &chorus->mixProportion});
    else if (auto* phaser = dynamic_cast<engine::PhaserPlugin*>(&plugin))
        addSliderRows<Cached>(*this, phaserRows, {&phaser->rate, &phaser->depth, &phaser->feedbackGain});
    else if (auto* pitch = dynamic_cast<engine::PitchShiftPlugin*>(&plugin))
        addPitchShifterRows(*pitch);
    else if (auto* filter = dynamic_cast<engine::LowPassPlugin*>(&plugin))
        addLowPassRows(*this, *filter);
    else
        addNoEditorLabel(*this);
}

void BuiltinPluginEditor::addPitchShifterRows(engine::PitchShiftPlugin& pitch)
{
    // This must be the first row added, because toggleChromatic() replaces the row at index 0.
    addRow(new SliderRow(noTint, finePitch, pitch.semitones));

    auto* command = new CommandRow(noTint, juce::translate("Chromatic"), {});
    auto& button = command->getButton();
    // Set after construction because the handler needs the button itself. The handler is stored in
    // that button, so the reference holds whenever it is called.
    button.onClick = [this, &pitch, &button] { toggleChromatic(pitch, button); };
    addRow(command);
}

// The button's toggle state is the sole record of the mode, so a newly opened editor starts with
// the fine slider even if the last one was left in chromatic mode.
void BuiltinPluginEditor::toggleChromatic(engine::PitchShiftPlugin& pitch, juce::Button& button)
{
    const auto chromatic = !button.getToggleState();
    // With a notification, the change would count as a click and run this handler again.
    button.setToggleState(chromatic, juce::dontSendNotification);

    const auto& init = chromatic ? chromaticPitch : finePitch;
    replaceRow(0, new SliderRow(noTint, init, &pitch.semitonesValue));

    // Entering chromatic mode moves the stored pitch to a whole semitone, with halves going away
    // from zero: 2.5 becomes 3 and -2.5 becomes -3. Going back to fine mode leaves the pitch as it
    // is.
    if (init.step > 0)
        storeIfChanged(pitch.semitonesValue, (float) std::round(pitch.semitonesValue.get()));

    // The editor's own size has not changed, so nothing else would trigger the layout that gives
    // the new row its bounds.
    resized();
}

} // namespace Orvantis
