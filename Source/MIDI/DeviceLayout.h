#pragma once

#include <array>
#include <cstddef>

namespace Orvantis
{

/** The rows of the device manager's model table: the connected product index. */
constexpr int noConnectedProduct = -1;
constexpr int fourInputProduct = 0;
constexpr int twoInputProduct = 1;
constexpr int numProducts = 2;

/** One of the device's inputs. A project's first tracks, a poly file's track channels and the
    poly import's files all follow the order of deviceInputs. */
struct DeviceInput
{
    const char* defaultTrackName; // a new project's track
    const char* importFileName;   // what the poly import writes for it
    int numChannels;
    bool recordedBy[numProducts]; // by product index
};

constexpr std::array<DeviceInput, 8> deviceInputs{{
    {"Mic1", "marlune_mic1.wav", 1, {true, true}},
    {"Mic2", "marlune_mic2.wav", 1, {true, true}},
    {"Mic3", "marlune_mic3.wav", 1, {true, false}},
    {"Mic4", "marlune_mic4.wav", 1, {true, false}},
    {"USB", "marlune_usb.wav", 2, {true, true}},
    {"Smart Phone", "marlune_smartphone.wav", 2, {true, true}},
    {"Bluetooth", "marlune_bluetooth.wav", 2, {true, false}},
    {"Sounds", "marlune_sounds.wav", 2, {true, true}},
}};

constexpr int numDeviceInputs = (int) deviceInputs.size();

/** The tracks after the inputs are the project's additional ones; the first of them takes the
    mix of a recording that holds only the mix. */
constexpr int firstAdditionalTrack = numDeviceInputs;
constexpr const char* mixImportFileName = "marlune_2mix.wav";
constexpr int mixImportChannels = 2;

/** The microphones are mono; every other track, additional ones included, is stereo. */
constexpr int getTrackChannelCount(int trackIndex)
{
    return trackIndex >= 0 && trackIndex < numDeviceInputs ? deviceInputs[(std::size_t) trackIndex].numChannels : 2;
}

/** Whether a product records the track at this index; false for an unknown product. */
constexpr bool isRecordedBy(int productIndex, int trackIndex)
{
    return productIndex >= 0 && productIndex < numProducts && trackIndex >= 0 && trackIndex < numDeviceInputs &&
           deviceInputs[(std::size_t) trackIndex].recordedBy[productIndex];
}

} // namespace Orvantis
