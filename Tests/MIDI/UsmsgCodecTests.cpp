/*
 * Checks the message codec against the separate helpers in sim: what one side writes the other
 * reads, so a mistake made alike in the codec's packing and unpacking still shows. Frames come
 * first, then the items inside a payload, then the clock structure. Error lines printed to stdout
 * are captured and compared in full, numbers included, so moving code in the codec's sources can
 * change the expected text.
 */
#include "MIDI/usmsg/usmsg.h"
#include "MIDI/usmsg/usmsg_ctl.h"
#include "MIDI/usmsg/usmsg_midi.h"
#include "Support/SimWire.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace
{
using halden::test::sim::Bytes;
using halden::test::sim::Item;
namespace sim = halden::test::sim;

Bytes productFrame(Bytes payload)
{
    // The third field is the write position; setting it to the payload's length makes the bytes
    // count as already written. The frame buffer starts at the largest size and is then cut to the
    // length that packing returns.
    usmsg_t msg{payload.data(), USMSG_PAYLOAD_CAPACITY, (uint8_t) payload.size()};
    Bytes frame((size_t) USMSG_MIDI_MAX_FRAME_SIZE);
    frame.resize((size_t) usmsg_midi_pack(&msg, frame.data()));
    return frame;
}

struct Unpacked
{
    int result;
    Bytes payload;
    std::string printed;
};

Unpacked productUnpack(const Bytes& frame)
{
    uint8_t buffer[USMSG_PAYLOAD_CAPACITY];
    usmsg_t reader;
    testing::internal::CaptureStdout();
    const auto result = usmsg_midi_unpack(frame.data(), (int) frame.size(), buffer, &reader);
    std::fflush(stdout);
    // end is read whatever the result, so the unpacker has to set it on failure too; the rejected
    // cases expect an empty payload.
    return {result, Bytes(buffer, buffer + reader.end), testing::internal::GetCapturedStdout()};
}

struct Read
{
    std::vector<Item> items;
    std::string printed;
};

/** Reads with usmsg_get until it answers 1, as the receiver does. */
Read productRead(Bytes payload)
{
    Read read;
    usmsg_t reader{payload.data(), (uint8_t) payload.size(), 0};
    unsigned tag;
    int type;
    uint64_t value;
    uint8_t size;
    testing::internal::CaptureStdout();
    while (usmsg_get(&reader, &tag, &type, &value, &size) == 0)
    {
        Item item{(uint8_t) tag, (uint8_t) type, 0, {}};
        if (type == USMSG_TYPE_BYTES)
        {
            // For byte items, value holds the address of the data inside payload and size its
            // length. The bytes are copied because payload ends with this function.
            const auto* bytes = (const uint8_t*) (uintptr_t) value;
            item.bytes.assign(bytes, bytes + size);
        }
        else
        {
            item.number = value;
            EXPECT_EQ(size, sim::numberWidth((uint8_t) type));
        }
        read.items.push_back(item);
    }
    std::fflush(stdout);
    read.printed = testing::internal::GetCapturedStdout();
    return read;
}

// The same length and seed give the same bytes, so a test can build its expected payload a second
// time instead of keeping it.
Bytes randomPayload(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes payload(n);
    for (auto& b : payload)
        b = (uint8_t) random();
    return payload;
}
} // namespace

TEST(UsmsgFrame, PacksEveryLengthAsTheIndependentPackerDoesAndUnpacksItBack)
{
    // Runs from the empty payload to the full 128 bytes, so the last group of seven is met at each
    // fill. The length is also the seed, which makes a failing length repeatable.
    for (size_t n = 0; n <= 128; ++n)
    {
        const auto payload = randomPayload(n, (unsigned) n);
        const auto frame = productFrame(payload);

        EXPECT_EQ(frame, sim::packFrame(payload)) << "payload of " << n;
        EXPECT_EQ((int) frame.size(), usmsg_midi_frame_size((int) n));

        const auto back = productUnpack(frame);
        EXPECT_EQ(back.result, 0);
        EXPECT_EQ(back.payload, payload) << "payload of " << n;
        EXPECT_EQ(back.printed, "");
    }
}

TEST(UsmsgFrame, LengthsFollowSevenBitPacking)
{
    // A frame is the payload, one more byte for each started group of seven, and 6 bytes of
    // framing. So 7 gives 7 + 1 + 6 = 14, 8 starts a second group and gives 8 + 2 + 6 = 16, and
    // 128 gives 128 + 19 + 6 = 153.
    struct Case
    {
        int payload, frame;
    } cases[] = {{2, 9}, {7, 14}, {8, 16}, {10, 18}, {128, USMSG_MIDI_MAX_FRAME_SIZE}};
    for (const auto& c : cases)
        EXPECT_EQ(usmsg_midi_frame_size(c.payload), c.frame) << c.payload;
    EXPECT_EQ(USMSG_MIDI_MAX_FRAME_SIZE, 153);
}

TEST(UsmsgFrame, RejectsOrTrimsBadFramesWithTheirLines)
{
    const auto good = sim::frameOf({Item::request(USMSG_TAG_VERSION)});
    auto badHeader = good;
    badHeader[2] ^= 1;
    auto badEnd = good;
    badEnd.back() = 0x7f;
    auto oversized = sim::packFrame(randomPayload(128, 7));
    // Three more data bytes go in before the end byte. The last group held 2 payload bytes and now
    // holds 5, so the frame carries 126 + 5 = 131 against room for 128. It is trimmed with an
    // error line, but the result is still 0.
    oversized.insert(oversized.end() - 1, {0x11, 0x22, 0x33});

    struct Case
    {
        const char* name;
        Bytes frame;
        int result;
        std::string printed;
        size_t payloadBytes;
    } cases[] = {
        {"too short", Bytes(good.begin(), good.begin() + 5), 1, "Source/MIDI/usmsg/usmsg_midi:108:ERROR\n", 0},
        {"bad header", badHeader, 1, "Source/MIDI/usmsg/usmsg_midi:114:ERROR\n", 0},
        {"bad end", badEnd, 1, "Source/MIDI/usmsg/usmsg_midi:121:ERROR\n", 0},
        {"oversized", oversized, 0, "Source/MIDI/usmsg/usmsg_midi:138:ERROR\n", 128},
        {"empty payload", sim::packFrame({}), 0, "", 0},
    };

    for (const auto& c : cases)
    {
        const auto unpacked = productUnpack(c.frame);
        EXPECT_EQ(unpacked.result, c.result) << c.name;
        EXPECT_EQ(unpacked.printed, c.printed) << c.name;
        EXPECT_EQ(unpacked.payload.size(), c.payloadBytes) << c.name;
    }

    // The first 128 bytes of an oversized frame still decode.
    EXPECT_EQ(productUnpack(oversized).payload, randomPayload(128, 7));
}

TEST(UsmsgFrame, ThreePackedBytesYieldTwoPayloadBytes)
{
    // 0xa5 has its high bit set and 0x5a does not, so a high bit put back on the wrong byte would
    // show.
    const auto frame = sim::packFrame({0xa5, 0x5a});
    ASSERT_EQ(frame.size(), 9u);
    EXPECT_EQ(productUnpack(frame).payload, (Bytes{0xa5, 0x5a}));
}

TEST(UsmsgItems, ReadsWhatTheItemRulesWrite)
{
    const std::vector<Item> items = {Item::request(0x01),
                                     Item::u8(0x23, 5),
                                     Item::u16(0x01, 0xbeef),
                                     Item::u32(0x21, 0xdeadbeef),
                                     Item::u64(0x20, 0x0123456789abcdefull),
                                     Item::blob(0x12, {0xe8, 0x07, 6, 15, 13, 45, 30}),
                                     Item::blob(0x40, {})};
    const auto read = productRead(sim::writeItems(items));
    EXPECT_EQ(read.items, items);
    EXPECT_EQ(read.printed, "");
}

TEST(UsmsgItems, StopsAtTheEndMarkerShortItemsAndUnknownTypes)
{
    struct Case
    {
        const char* name;
        Bytes payload;
        size_t itemsRead;
        std::string printed;
    };
    auto withTail = [](std::vector<Item> items, Bytes tail)
    {
        auto bytes = sim::writeItems(items);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    // Items before the damage must still be read. Zeros and cut items end the reading silently, as
    // with {0x12, 6, 7, 1, 2, 3}, which announces 7 bytes and has 3; only an unknown type prints a
    // line.
    const Case cases[] = {
        {"zero padding", withTail({Item::request(0x01)}, Bytes(20, 0)), 1, ""},
        {"byte item past the end", withTail({Item::u8(0x23, 2)}, {0x12, 6, 7, 1, 2, 3}), 1, ""},
        {"number cut short", withTail({Item::request(0x11)}, {0x20, 5, 1, 2, 3}), 1, ""},
        {"lone tag", withTail({Item::request(0x11)}, {0x20}), 1, ""},
        {"type 7", withTail({Item::request(0x11)}, {0x20, 7, 1}), 1, "Source/MIDI/usmsg/usmsg:222:ERROR 0x7\n"},
        {"type 0xff", withTail({}, {0x20, 0xff}), 0, "Source/MIDI/usmsg/usmsg:222:ERROR 0xff\n"},
    };
    for (const auto& c : cases)
    {
        const auto read = productRead(c.payload);
        EXPECT_EQ(read.items.size(), c.itemsRead) << c.name;
        EXPECT_EQ(read.printed, c.printed) << c.name;
    }
}

TEST(UsmsgItems, WritersProduceTheShapesTheDeviceReads)
{
    uint8_t bytes[USMSG_PAYLOAD_CAPACITY];
    usmsg_t msg{bytes, USMSG_PAYLOAD_CAPACITY, 0};
    const usmsg_date_time_t clock{2024, 6, 15, 13, 45, 30};
    usmsg_put_request(&msg, USMSG_TAG_VERSION);
    usmsg_put_u8(&msg, USMSG_TAG_SD_STATE, 5);
    usmsg_ctl_put_date_time(&msg, &clock);
    // A request takes 2 bytes, tag and type; the u8 adds its value for 3; the clock adds a length
    // and 7 data bytes for 10.
    EXPECT_EQ(msg.pos, 2 + 3 + 10);

    juce::String error;
    const auto items = sim::readItems(Bytes(bytes, bytes + msg.pos), error);
    ASSERT_TRUE(items.has_value()) << error;
    EXPECT_EQ(*items, (std::vector<Item>{Item::request(0x01), Item::u8(0x23, 5),
                                         Item::blob(0x12, {0xe8, 0x07, 6, 15, 13, 45, 30})}));
}

// Seven bytes are enough and an eighth is ignored. Six fail with printed lines, while a number in
// place of bytes fails silently. The first two bytes are the year, low byte first: 0x07e8 = 2024.
TEST(UsmsgControl, DecodesClocksAndComplainsAboutShortOnes)
{
    struct Case
    {
        const char* name;
        Item item;
        int result;
        std::string printed;
    } cases[] = {
        {"seven bytes", Item::blob(0x12, {0xe8, 0x07, 6, 15, 13, 45, 30}), 0, ""},
        {"eight bytes", Item::blob(0x12, {0xe8, 0x07, 6, 15, 13, 45, 30, 99}), 0, ""},
        {"six bytes", Item::blob(0x12, {0xe8, 0x07, 6, 15, 13, 45}), 1,
         "Source/MIDI/usmsg/usmsg_ctl:77:ERROR\nSource/MIDI/MarluneManager:866:ERROR\n"},
        {"a number", Item::u32(0x12, 7), 1, ""},
    };
    for (const auto& c : cases)
    {
        auto payload = sim::writeItems({c.item});
        usmsg_t reader{payload.data(), (uint8_t) payload.size(), 0};
        unsigned tag;
        int type;
        uint64_t value;
        uint8_t size;
        ASSERT_EQ(usmsg_get(&reader, &tag, &type, &value, &size), 0) << c.name;

        usmsg_date_time_t clock{};
        testing::internal::CaptureStdout();
        EXPECT_EQ(usmsg_ctl_get_date_time(tag, type, value, size, &clock), c.result) << c.name;
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed) << c.name;
        if (c.result == 0)
        {
            EXPECT_EQ(clock.year, 2024u);
            EXPECT_EQ(clock.month, 6u);
            EXPECT_EQ(clock.second, 30u);
        }
    }
}
