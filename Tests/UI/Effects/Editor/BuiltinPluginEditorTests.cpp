/*
 * Checks the editors of the built-in effects in both directions: moving a row must change the
 * value stored in the plug-in, and a change made to the plug-in must move the row. A table-driven
 * test runs each listed effect through a mouse drag and a typed value, and the tests after it pin
 * down single rules such as stepping, clamping and the button rows. Three forms of one setting
 * meet here: the slider's value, the text made from it and the value the plug-in stores. They
 * often differ, as for a compressor threshold whose slider stands at 0.85 and reads "-6.00 dB".
 */
#include "UI/Effects/BuiltinPluginEditor.h"
#include "UI/Effects/Editor/EffectEditorFixture.h"

namespace halden::test
{

namespace
{
using Orvantis::BuiltinPluginEditor;

/** One built-in effect: a row dragged by the mouse, and a row whose text box gets a typed value. */
struct EditorCase
{
    const char* type;
    int numRows;
    const char* firstLabel;
    // Counts from zero over all the editor's rows, and must name a slider row, since sliderRow
    // throws for another kind.
    int draggedRow;
    const char* draggedProperty;
    int typedRow;
    const char* typedText;
    const char* typedProperty;
    // What the plug-in keeps, which need not be the number typed: a ratio typed as "4" is stored
    // as 0.25.
    float expectedStoredValue;
    bool dragToMaximum = false; // rather than to the farther end
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditorCase. Without it a failure would print the bytes of the struct.
void PrintTo(const EditorCase& c, std::ostream* stream)
{
    *stream << c.type;
}

// The row count includes rows that aren't sliders, such as the equaliser's last one. Typed and
// stored values follow each effect's own scale: compressor ratio 4 gives 1 / 4 = 0.25, and reverb
// room size 6 on a scale of 1 to 11 gives (6 - 1) / 10 = 0.5.
const EditorCase editorCases[] = {
    {"noisegate", 3, "Gate Attack Time", 2, "threshold", 2, "-30", "threshold", -30.0f, true},
    {"compressor", 5, "Threshold", 0, "threshold", 1, "4", "ratio", 0.25f},
    {"4bandEq", 13, "Low-shelf freq", 1, "loGain", 1, "6", "loGain", 6.0f},
    {"reverb", 5, "Room Size", 2, "wet", 0, "6", "roomSize", 0.5f},
    {"delay", 3, "Feedback", 1, "length", 1, "250", "length", 250.0f},
    {"chorus", 4, "Depth", 0, "depthMs", 0, "10", "depthMs", 10.0f},
    {"phaser", 3, "Speed", 0, "rate", 1, "2", "depth", 2.0f},
    {"pitchShifter", 2, "Pitch", 0, "semitonesUp", 0, "5", "semitonesUp", 5.0f},
    {"lowpass", 2, "Frequency", 0, "frequency", 0, "1000", "frequency", 1000.0f},
};

// Throws rather than asserts, because GoogleTest's ASSERT macros only work in functions returning
// void. The cast also yields null for a null row, so that case ends in the same exception, which
// GoogleTest reports as a failed test.
BuiltinPluginEditor::SliderRow& sliderRow(BuiltinPluginEditor& editor, int index)
{
    auto* row = dynamic_cast<BuiltinPluginEditor::SliderRow*>(editor.getRow(index));
    if (row == nullptr)
        throw std::runtime_error("not a slider row");
    return *row;
}

// The same check for whichever row kind the caller names. The reference points into the editor, so
// it must not outlive it.
template <typename Row> Row& rowOf(BuiltinPluginEditor& editor, int index)
{
    auto* row = dynamic_cast<Row*>(editor.getRow(index));
    if (row == nullptr)
        throw std::runtime_error("unexpected row kind");
    return *row;
}

class EveryBuiltinEditor : public EffectEditorTest, public ::testing::WithParamInterface<EditorCase>
{
};

TEST_P(EveryBuiltinEditor, ShowsItsRowsAndTheMouseAndKeyboardChangeTheEffectAndItsSound)
{
    const auto& c = GetParam();
    auto plugin = addEffect(c.type);
    ASSERT_NE(plugin, nullptr);

    BuiltinPluginEditor editor(*plugin);
    ASSERT_EQ(editor.getNumRows(), c.numRows);
    EXPECT_EQ(editor.getWidth(), 600);
    // Each row takes 32 pixels and the rest of the editor 38: three rows give 134, the equaliser's
    // thirteen give 454.
    EXPECT_EQ(editor.getHeight(), c.numRows * 32 + 38);
    EXPECT_EQ(sliderRow(editor, 0).getLabel().getText(), c.firstLabel);

    UiHarness harness(editor);
    UiHarness::saveSnapshot(editor, c.type);

    // The sound and the stored value are both taken before the drag, as later comparisons need a
    // baseline from this same plug-in.
    const auto before = render(*plugin);
    const auto storedBefore = stored(*plugin, c.draggedProperty);
    dragToFarEnd(harness, sliderRow(editor, c.draggedRow).getSlider(), c.dragToMaximum);
    EXPECT_NE(stored(*plugin, c.draggedProperty), storedBefore);
    // A changed property alone isn't enough: this catches a row that writes a value the processing
    // never uses.
    EXPECT_GT(differenceRms(before, render(*plugin)), 1.0e-3) << "the drag changed nothing audible";

    typeInto(harness, sliderRow(editor, c.typedRow).getSlider(), c.typedText);
    // The typed value may arrive after typeInto returns, hence the polling. The tolerance absorbs
    // float rounding, and the message shows where the value ended up.
    EXPECT_TRUE(UiHarness::waitUntil(
        [&] { return std::abs(stored(*plugin, c.typedProperty) - c.expectedStoredValue) < 1.0e-3f; }))
        << c.typedProperty << " is " << stored(*plugin, c.typedProperty);
    UiHarness::saveSnapshot(editor, juce::String(c.type) + "-edited");
}

// The effect type becomes part of the test name, so it must be unique in the table and made of
// characters GoogleTest accepts, in practice letters and digits. A second case for the same effect
// would need another naming rule.
INSTANTIATE_TEST_SUITE_P(BuiltinEffects, EveryBuiltinEditor, ::testing::ValuesIn(editorCases),
                         [](const auto& info) { return std::string(info.param.type); });

using BuiltinEditor = EffectEditorTest;

TEST_F(BuiltinEditor, CompressorStartsAtItsDefaultsAndShowsAnInfiniteRatioAtTheBottom)
{
    auto plugin = addEffect("compressor");
    BuiltinPluginEditor editor(*plugin);

    // Positions and texts are paired by row, so the knob's scaling and its formatting are both
    // pinned: row 1 stands at 0.859 and must read "2.00:1".
    const double expectedPositions[] = {0.85, 0.859, 0.893, 0.677, 0.294};
    const char* expectedTexts[] = {"-6.00 dB", "2.00:1", "100.0 msec", "100.0 msec", "0.00 dB"};
    for (int row = 0; row < 5; ++row)
    {
        auto& slider = sliderRow(editor, row).getSlider();
        EXPECT_NEAR(slider.getValue(), expectedPositions[row], 0.001) << row;
        EXPECT_EQ(slider.getTextFromValue(slider.getValue()), expectedTexts[row]) << row;
    }

    auto& ratio = sliderRow(editor, 1).getSlider();
    // The plug-in stores the reciprocal of the ratio, 4:1 as 0.25, so a stored zero corresponds to
    // no finite ratio.
    EXPECT_EQ(ratio.getTextFromValue(0.0), "INF:1");
    // With a synchronous notification the listeners have run when setValue returns, so the stored
    // value can be read at once.
    ratio.setValue(0.0, juce::sendNotificationSync);
    EXPECT_EQ(stored(*plugin, "ratio"), 0.0f);
}

TEST_F(BuiltinEditor, TypedTextsOutOfReachAreClampedOrResetToTheDefault)
{
    auto plugin = addEffect("reverb");
    BuiltinPluginEditor editor(*plugin);
    UiHarness harness(editor);
    auto& wet = sliderRow(editor, 2).getSlider();

    EXPECT_EQ(wet.getTextFromValue(0.0), "-INF dB");
    // Lower case and without the unit, unlike the text the knob shows itself, yet it must be
    // understood as the bottom of the range.
    typeInto(harness, wet, "-inf");
    EXPECT_TRUE(UiHarness::waitUntil([&] { return wet.getValue() == 0.0; }));
    EXPECT_EQ(stored(*plugin, "wet"), 0.0f);

    typeInto(harness, wet, "-INF dB");
    EXPECT_EQ(wet.getValue(), 0.0);

    // Can't be read as a number, so the default is used. The knob stands at zero beforehand, which
    // makes the jump to 1.0 visible.
    typeInto(harness, wet, "loud");
    EXPECT_TRUE(UiHarness::waitUntil([&] { return std::abs(wet.getValue() - 1.0) < 1.0e-6; }))
        << "the default is the top";

    auto& damping = sliderRow(editor, 1).getSlider();
    // Far above the range: a readable number is held at the maximum and not replaced by the
    // default.
    typeInto(harness, damping, "250");
    EXPECT_TRUE(UiHarness::waitUntil([&] { return damping.getValue() == damping.getMaximum(); }));
    EXPECT_EQ(stored(*plugin, "damp"), 1.0f);

    // The room size moves in eleven steps, shown as 1 to 11.
    auto& room = sliderRow(editor, 0).getSlider();
    // Eleven steps leave ten intervals: 0.3712 * 10 = 3.712 rounds to 4, stored as 0.4. The top
    // position likewise reads 1.0 * 10 + 1 = 11.
    room.setValue(0.3712, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(stored(*plugin, "roomSize"), 0.4f);
    EXPECT_EQ(room.getTextFromValue(1.0), "11");
}

TEST_F(BuiltinEditor, ADragStoresWholeStepsAndTheReleaseSnapsTheKnobToThem)
{
    auto plugin = addEffect("chorus");
    auto& chorus = dynamic_cast<engine::ChorusPlugin&>(*plugin);
    BuiltinPluginEditor editor(*plugin);
    UiHarness harness(editor);
    auto& width = sliderRow(editor, 2).getSlider();

    const auto y = width.getHeight() / 2;
    // Start and end are computed from the slider's own geometry, so the drag grabs the knob where
    // it stands. Casting to whole pixels shifts the target slightly, which is why the test asks
    // for some whole percent and not for exactly 0.37.
    harness.drag(width, {(int) width.getPositionOfValue(width.getValue()), y},
                 {(int) width.getPositionOfValue(0.3712), y});
    const auto stepped = chorus.width.get() * 100.0f;
    EXPECT_NEAR(stepped, std::round(stepped), 1.0e-3f) << "a whole percent";
    // Half is itself a whole percent, so without this line a drag that left the width at 0.5 would
    // pass the check above.
    EXPECT_NE(chorus.width.get(), 0.5f);
    EXPECT_NEAR(width.getValue(), chorus.width.get(), 1.0e-6) << "the knob sits on the stored step";

    // Written straight to the plug-in and read back with no wait, so the editor has to follow
    // within the assignment.
    chorus.width = 0.25f;
    EXPECT_NEAR(width.getValue(), 0.25, 1.0e-6) << "outside changes show when no drag runs";
}

TEST_F(BuiltinEditor, GainResetZeroesTheFourGainsAndLeavesFrequenciesAndQs)
{
    auto plugin = addEffect("4bandEq");
    auto& eq = dynamic_cast<engine::EqualiserPlugin&>(*plugin);
    BuiltinPluginEditor editor(*plugin);
    ASSERT_EQ(editor.getNumRows(), 13);
    EXPECT_EQ(editor.getHeight(), 454);
    UiHarness harness(editor);

    // All four gains leave zero first; a gain the reset forgets would otherwise go unnoticed.
    for (auto* parameter : {eq.loGain.get(), eq.midGain1.get(), eq.midGain2.get(), eq.hiGain.get()})
        parameter->setParameter(7.5f, juce::sendNotificationSync);
    // One frequency and one Q get values of their own as a control, to show that the reset touches
    // only the gains.
    eq.loFreq->setParameter(120.0f, juce::sendNotificationSync);
    eq.midQ2->setParameter(2.0f, juce::sendNotificationSync);
    EXPECT_GT(sliderRow(editor, 1).getSlider().getValue(), 0.6) << "the gain slider follows its parameter";

    auto& reset = rowOf<BuiltinPluginEditor::CommandRow>(editor, 12).getButton();
    EXPECT_EQ(reset.getButtonText(), "GAIN RESET");
    harness.click(reset);
    for (const char* gain : {"loGain", "midGain1", "midGain2", "hiGain"})
        EXPECT_EQ(stored(*plugin, gain), 0.0f) << gain;
    EXPECT_EQ(stored(*plugin, "loFreq"), 120.0f);
    EXPECT_EQ(stored(*plugin, "midQ2"), 2.0f);
    // A gain of zero sits at the middle of the slider, which is why 7.5 was expected above 0.6
    // earlier.
    EXPECT_NEAR(sliderRow(editor, 1).getSlider().getValue(), 0.5, 1.0e-6);
    UiHarness::saveSnapshot(editor, "equaliser-after-reset");
}

TEST_F(BuiltinEditor, ChromaticRoundsThePitchToWholeSemitonesAndBackToFineSteps)
{
    auto plugin = addEffect("pitchShifter");
    auto& pitch = dynamic_cast<engine::PitchShiftPlugin&>(*plugin);
    // Set before the editor exists, so the editor has to pick up a fractional pitch that it didn't
    // write itself.
    pitch.semitonesValue = 3.4f;
    BuiltinPluginEditor editor(*plugin);
    UiHarness harness(editor);

    auto& chromatic = rowOf<BuiltinPluginEditor::CommandRow>(editor, 1).getButton();
    EXPECT_EQ(chromatic.getButtonText(), "Chromatic");
    harness.click(chromatic);
    EXPECT_TRUE(chromatic.getToggleState());
    EXPECT_EQ(pitch.semitonesValue.get(), 3.0f);
    // The row is looked up again after each toggle, so the test doesn't depend on the editor
    // keeping the same row object.
    auto& wholeSteps = sliderRow(editor, 0).getSlider();
    EXPECT_EQ(wholeSteps.getTextFromValue(wholeSteps.getValue()), "3 Semitones");
    // The text goes through the slider's own parser and then its rounding: "7.4" ends as 7 stored
    // semitones.
    wholeSteps.setValue(wholeSteps.getValueFromText("7.4"), juce::sendNotificationSync);
    EXPECT_EQ(pitch.semitonesValue.get(), 7.0f);
    UiHarness::saveSnapshot(editor, "pitch-chromatic");

    harness.click(chromatic);
    EXPECT_FALSE(chromatic.getToggleState());
    // Going back to fine steps doesn't bring back the earlier 3.4 or 7.4; the pitch stays at 7 and
    // only the text gains decimals.
    EXPECT_EQ(pitch.semitonesValue.get(), 7.0f);
    auto& fine = sliderRow(editor, 0).getSlider();
    EXPECT_EQ(fine.getTextFromValue(fine.getValue()), "7.00 Semitones");
}

TEST_F(BuiltinEditor, FilterModeSelectorFollowsAndSetsTheStoredMode)
{
    auto plugin = addEffect("lowpass");
    auto& filter = dynamic_cast<engine::LowPassPlugin&>(*plugin);
    // Chosen before the editor is built, to check that the selector shows the stored mode from the
    // start.
    filter.mode = juce::String(engine::LowPassPlugin::highPassMode);
    BuiltinPluginEditor editor(*plugin);
    UiHarness harness(editor);

    auto& selector = rowOf<BuiltinPluginEditor::SelectorRow>(editor, 1);
    ASSERT_EQ(selector.getNumButtons(), 2);
    EXPECT_EQ(selector.getButton(0)->getButtonText(), "LPF");
    EXPECT_EQ(selector.getButton(1)->getButtonText(), "HPF");
    EXPECT_FALSE(selector.getButton(0)->getToggleState());
    EXPECT_TRUE(selector.getButton(1)->getToggleState());

    harness.click(*selector.getButton(0));
    EXPECT_EQ(filter.mode.get(), "lowpass");
    EXPECT_TRUE(selector.getButton(0)->getToggleState());
    EXPECT_FALSE(selector.getButton(1)->getToggleState());
    UiHarness::saveSnapshot(editor, "filter-lowpass");

    // A mode that neither button stands for must leave both unlit, so the selector shows no wrong
    // choice.
    filter.mode = juce::String("bandpass");
    EXPECT_FALSE(selector.getButton(0)->getToggleState());
    EXPECT_FALSE(selector.getButton(1)->getToggleState());
}

TEST_F(BuiltinEditor, AnEffectWithoutRowsSaysSo)
{
    BuiltinPluginEditor editor(*track().getVolumePlugin());
    // The notice counts as a row, which gives the height below: 32 + 38 = 70.
    ASSERT_EQ(editor.getNumRows(), 1);
    auto* label = dynamic_cast<juce::Label*>(editor.getRow(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), "no editor available");
    EXPECT_EQ(editor.getWidth(), 600);
    EXPECT_EQ(editor.getHeight(), 70);
}

} // namespace

} // namespace halden::test
