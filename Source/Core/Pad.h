#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <memory>
#include <vector>

/** The special effects a pad can carry in its "advanced" property; empty means none. */
constexpr const char* PAD_ADVANCED_BLEEP = "advanced_bleep";
constexpr const char* PAD_ADVANCED_REVERB = "advanced_reverb";

namespace Orvantis
{

class Bank;
class Pad;

/** The text in Unicode normalisation form C, the form pad file names are stored in; text that
    cannot be read as UTF-8 comes back as it is. */
juce::String toComposedForm(const juce::String& text);

/** The project's sound pad assignment: eight banks of eight pads over the value tree "PADASSIGN".

    The tree is the single source of truth; banks and pads are cached views of its children, so a
    write through a class field and a write to the tree are the same change. The assignment is
    built once per project over the project tree (a default 8 x 8 assignment is added when the
    tree has none) and afterwards only its properties change. Any event anywhere below
    "PADASSIGN" marks the assignment as changed until the project is saved.

    The model has no lock and belongs to the message thread; the pad jobs that write pads from
    the job pool do so while a modal progress dialog keeps everybody else away.
*/
class PadAssign : private juce::ValueTree::Listener
{
public:
    /** Builds the model over the project tree, adding a default "PADASSIGN" child when missing. */
    explicit PadAssign(juce::ValueTree projectTree);
    ~PadAssign() override;

    juce::ValueTree state;                    // the "PADASSIGN" tree
    juce::ValueTree projectState;             // the "PROJECT" tree the model was built over
    std::vector<std::shared_ptr<Bank>> banks; // in tree order
    std::atomic<bool> changed{false};         // unsaved changes; cleared by the project's save

private:
    void buildDefaultAssignment();
    void loadAssignment();

    void valueTreePropertyChanged(juce::ValueTree&, const juce::Identifier&) override { valueTreeChanged(); }
    void valueTreeChildAdded(juce::ValueTree&, juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeChildRemoved(juce::ValueTree&, juce::ValueTree&, int) override { valueTreeChanged(); }
    void valueTreeChildOrderChanged(juce::ValueTree&, int, int) override { valueTreeChanged(); }
    void valueTreeParentChanged(juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeRedirected(juce::ValueTree&) override { valueTreeChanged(); }
    void valueTreeChanged();

    JUCE_DECLARE_WEAK_REFERENCEABLE(PadAssign)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PadAssign)
};

/** One bank of pads: a view of a "BANK" tree and the pads built over its children. */
class Bank
{
public:
    Bank(juce::ValueTree bankState, PadAssign& owner);

    juce::ValueTree state; // the "BANK" tree
    juce::CachedValue<juce::String> name;
    std::vector<std::shared_ptr<Pad>> pads; // in tree order
    PadAssign* padAssign;                   // the owner, not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Bank)
};

/** One pad: its sound file, colour, volume, play method and special effect, as cached views of
    the "PAD" tree's properties. The file name is a plain name inside the project's "Sound Pad"
    folder, stored in Unicode normalisation form C so that names compare the same whichever form
    the file system handed us.
*/
class Pad
{
public:
    struct ColorInfo
    {
        juce::String id;
        juce::Colour color;
    };

    struct PlayMethodInfo
    {
        int number;
        juce::String id;
        juce::String label;
    };

    Pad(juce::ValueTree padState, PadAssign& owner, Bank& ownerBank);

    /** The ten pad colours, in the order the device numbers them. */
    static std::vector<ColorInfo> getColors();

    /** The six play methods, in the order the device numbers them; the first is the default. */
    static std::vector<PlayMethodInfo> getPlayMethods();

    /** The colour whose id equals "color" exactly, or azure when none does. */
    juce::Colour getColor() const;

    /** Gives the pad this sound file (by its plain name, composed form) and drops its special
        effect; everything else about the pad stays.
    */
    void assignFile(const juce::File& file);

    juce::ValueTree state; // the "PAD" tree
    juce::CachedValue<juce::String> name;
    juce::CachedValue<juce::String> filename;   // empty: no sound
    juce::CachedValue<juce::String> playmethod; // an id of getPlayMethods()
    juce::CachedValue<juce::String> advanced;   // empty, PAD_ADVANCED_BLEEP or PAD_ADVANCED_REVERB
    juce::CachedValue<juce::String> color;      // an id of getColors()
    juce::CachedValue<float> volume;
    PadAssign* padAssign; // the owners, not owned
    Bank* bank;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Pad)
};

} // namespace Orvantis
