/*
 * Builds the pad model over a project's value tree and keeps an unsaved-changes flag for it. The
 * constructor either wraps the banks and pads found in the tree or creates a default set, and
 * starts listening only afterwards, so its own writes raise no event. From then on, a write to a
 * pad or bank field goes through its cached value into the tree, whose listener callbacks all end
 * in setting the flag. Colours and play methods come from fixed tables searched by id.
 */
#include "Core/Pad.h"

#include "Core/IDs.h"

#include <utf8proc.h>

#include <cstdlib>

namespace Orvantis
{

namespace
{
constexpr int NUM_BANKS = 8;
constexpr int NUM_PADS_PER_BANK = 8;
const juce::String FALLBACK_COLOR_ID{"color_white"};

bool isKnownColorId(const juce::String& id)
{
    for (auto& info : Pad::getColors())
        if (info.id == id)
            return true;

    return false;
}
} // namespace

// File systems differ in the Unicode form they hand back (one decomposes, the card keeps what it
// is given), so names are stored composed; text utf8proc cannot read stays as it is.
juce::String toComposedForm(const juce::String& text)
{
    // utf8proc_NFC returns a malloc'ed buffer, which is why the deleter is std::free rather than
    // the default delete. As an example, "e" followed by the combining accent U+0301 comes back as
    // the single character U+00E9.
    std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> composed(
        utf8proc_NFC(reinterpret_cast<const utf8proc_uint8_t*>(text.toRawUTF8())), &std::free);

    if (composed == nullptr)
        return text;

    return juce::String::fromUTF8(reinterpret_cast<const char*>(composed.get()));
}

//==============================================================================
PadAssign::PadAssign(juce::ValueTree projectTree) : projectState(projectTree)
{
    state = projectState.getChildWithName(IDs::PADASSIGN);

    if (state.isValid())
        loadAssignment();
    else
        buildDefaultAssignment();

    // Listeners are registered on this ValueTree object, not on the data it shares with other
    // handles, so the destructor has to remove itself through the same member.
    state.addListener(this);

    // Whatever building the project does right after us is not an edit of the user's.
    juce::MessageManager::callAsync(
        [weakThis = juce::WeakReference<PadAssign>(this)]
        {
            if (auto* self = weakThis.get())
                self->changed = false;
        });
}

PadAssign::~PadAssign()
{
    state.removeListener(this);
}

void PadAssign::buildDefaultAssignment()
{
    // Trees are handles to shared data, so a bank or pad may be attached before or after its
    // properties are written. The finished assignment joins the project tree last, so listeners
    // there get one added child instead of an event for each pad.
    state = juce::ValueTree(IDs::PADASSIGN);
    auto colors = Pad::getColors();
    auto defaultPlayMethod = Pad::getPlayMethods().front().id;

    for (int b = 1; b <= NUM_BANKS; ++b)
    {
        juce::ValueTree bankState(IDs::BANK);
        state.appendChild(bankState, nullptr);
        auto bank = std::make_shared<Bank>(bankState, *this);
        bank->name = "BANK" + juce::String(b);

        for (int p = 1; p <= NUM_PADS_PER_BANK; ++p)
        {
            juce::ValueTree padState(IDs::PAD);
            auto pad = std::make_shared<Pad>(padState, *this, *bank);
            pad->name = bank->name.get() + "_" + juce::String(p);
            // Pads count from 1 and colours from 0: pad 1 gets color_yellow and pad 8
            // color_skyblue, so the last two of the ten colours are not handed out by default. The
            // table must keep at least NUM_PADS_PER_BANK entries.
            pad->color = colors[(size_t) (p - 1)].id;
            pad->playmethod = defaultPlayMethod;
            pad->volume = 0.0f;
            bank->pads.push_back(pad);
            bankState.appendChild(padState, nullptr);
        }

        banks.push_back(bank);
    }

    projectState.appendChild(state, nullptr);
}

void PadAssign::loadAssignment()
{
    for (auto bankState : state)
    {
        if (!bankState.hasType(IDs::BANK))
            continue;

        auto bank = std::make_shared<Bank>(bankState, *this);

        for (auto padState : bankState)
        {
            auto pad = std::make_shared<Pad>(padState, *this, *bank);

            // The replacement is written into the tree itself, so the unknown id is gone from the
            // project data as well as from the view.
            if (!isKnownColorId(pad->color.get()))
                pad->color = FALLBACK_COLOR_ID;

            bank->pads.push_back(pad);
        }

        banks.push_back(bank);
    }
}

void PadAssign::valueTreeChanged()
{
    changed = true;
}

//==============================================================================
Bank::Bank(juce::ValueTree bankState, PadAssign& owner) : state(bankState), padAssign(&owner)
{
    name.referTo(state, IDs::name, nullptr);
}

//==============================================================================
Pad::Pad(juce::ValueTree padState, PadAssign& owner, Bank& ownerBank)
    : state(padState), padAssign(&owner), bank(&ownerBank)
{
    // With a null undo manager, writes through these fields go straight to the tree and cannot be
    // undone.
    name.referTo(state, IDs::name, nullptr);
    filename.referTo(state, IDs::filename, nullptr);
    playmethod.referTo(state, IDs::playmethod, nullptr);
    advanced.referTo(state, IDs::advanced, nullptr);
    color.referTo(state, IDs::color, nullptr);
    volume.referTo(state, IDs::volume, nullptr, 0.0f);
}

std::vector<Pad::ColorInfo> Pad::getColors()
{
    return {
        {"color_yellow", juce::Colour(0xFFF7D436)}, {"color_orange", juce::Colour(0xFFF29100)},
        {"color_red", juce::Colour(0xFFF03030)},    {"color_blue", juce::Colour(0xFF3090F0)},
        {"color_lime", juce::Colour(0xFF60C060)},   {"color_green", juce::Colour(0xFF009060)},
        {"color_pink", juce::Colour(0xFFF090CC)},   {"color_skyblue", juce::Colour(0xFF90C0F0)},
        {"color_white", juce::Colour(0xFFF0F0F0)},  {"color_purple", juce::Colour(0xFFC060C0)},
    };
}

std::vector<Pad::PlayMethodInfo> Pad::getPlayMethods()
{
    static const std::vector<PlayMethodInfo> playMethods{
        {1, "method_latch", "Latch"},   {2, "method_pause", "Pause"},   {3, "method_replay", "RePlay"},
        {4, "method_play", "One Shot"}, {5, "method_repeat", "Repeat"}, {6, "method_touch", "Touch"},
    };
    return playMethods;
}

juce::Colour Pad::getColor() const
{
    auto id = color.get();

    for (auto& info : getColors())
        if (info.id == id)
            return info.color;

    // Reached when the id was changed to an unknown one after loading, since loading already turns
    // such ids into FALLBACK_COLOR_ID.
    return juce::Colours::azure;
}

void Pad::assignFile(const juce::File& file)
{
    filename = toComposedForm(file.getFileName());
    advanced = juce::String();
}

} // namespace Orvantis
