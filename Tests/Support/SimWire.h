#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

/*  The simulated device's own reading of the wire format: frame, 7-bit packing and items,
    written from the protocol's rules rather than from the product's codec, so that a codec
    mistake cannot cancel itself out in a round trip. Its unpacking is strict. */

namespace halden::test::sim
{

using Bytes = std::vector<uint8_t>;

struct Item
{
    uint8_t tag = 0;
    uint8_t type = 0;
    uint64_t number = 0; // types 2 to 5
    Bytes bytes;         // type 6; the raw value bytes of a type the rules do not know

    static Item request(uint8_t tag) { return {tag, 1, 0, {}}; }
    static Item u8(uint8_t tag, uint64_t v) { return {tag, 2, v, {}}; }
    static Item u16(uint8_t tag, uint64_t v) { return {tag, 3, v, {}}; }
    static Item u32(uint8_t tag, uint64_t v) { return {tag, 4, v, {}}; }
    static Item u64(uint8_t tag, uint64_t v) { return {tag, 5, v, {}}; }
    static Item blob(uint8_t tag, Bytes b) { return {tag, 6, 0, std::move(b)}; }
    static Item badType(uint8_t tag, uint8_t type, Bytes raw) { return {tag, type, 0, std::move(raw)}; }

    bool operator==(const Item& o) const
    {
        return tag == o.tag && type == o.type && number == o.number && bytes == o.bytes;
    }
};

/** Width in bytes of the value of a number type (2 to 5), else 0. */
int numberWidth(uint8_t type);

Bytes writeItems(const std::vector<Item>&);

/** Reads items until the end of the data or a type-0 byte; nullopt with `error` set for an item
    cut short or of an unknown type. */
std::optional<std::vector<Item>> readItems(const Bytes& payload, juce::String& error);

/** The whole frame around a payload of at most 128 bytes. */
Bytes packFrame(const Bytes& payload);
Bytes frameOf(const std::vector<Item>& items);

/** Strict unpacking: nullopt with `error` set for any departure from the rules. */
std::optional<Bytes> unpackFrame(const Bytes& frame, juce::String& error);

/** The clock bytes of a local time (year LE, month 1-12, day, hour, minute, second). */
Bytes clockBytes(const juce::Time&);
juce::Time timeFromClockBytes(const Bytes&);

} // namespace halden::test::sim
