/*
 * Turns tagged items into device frames and back in two layers. Items become a flat payload of
 * tag, type and value bytes, and the payload is then regrouped into seven-bit data bytes between a
 * fixed header and an end byte. Sending goes through writeItems and packFrame, which frameOf
 * joins; receiving goes through unpackFrame and then readItems, and either can stop with an error
 * text. The functions share no changing state.
 */
#include "Support/SimWire.h"

namespace halden::test::sim
{

namespace
{
const Bytes header{0xf0, 0x7d, 0x50, 0x23, 0x00};
constexpr uint8_t endByte = 0xf7;
constexpr size_t maxPayload = 128;
} // namespace

int numberWidth(uint8_t type)
{
    switch (type)
    {
        case 2: return 1;
        case 3: return 2;
        case 4: return 4;
        case 5: return 8;
        default: return 0;
    }
}

// Numbers go out low byte first, so a type 3 item of 0x1234 is written as 34 12 after its tag and
// type. Type 6 puts one length byte before its bytes, type 1 has no value, and other types get
// their raw bytes with no length, which lets a test build items that readItems refuses.
Bytes writeItems(const std::vector<Item>& items)
{
    Bytes out;
    for (const auto& item : items)
    {
        out.push_back(item.tag);
        out.push_back(item.type);
        if (const auto width = numberWidth(item.type); width > 0)
        {
            for (int i = 0; i < width; ++i)
                out.push_back((uint8_t) (item.number >> (8 * i)));
        }
        else if (item.type == 6)
        {
            out.push_back((uint8_t) item.bytes.size());
            out.insert(out.end(), item.bytes.begin(), item.bytes.end());
        }
        else if (item.type != 1)
        {
            out.insert(out.end(), item.bytes.begin(), item.bytes.end());
        }
    }
    return out;
}

std::optional<std::vector<Item>> readItems(const Bytes& payload, juce::String& error)
{
    std::vector<Item> items;
    size_t at = 0;
    while (at + 2 <= payload.size())
    {
        Item item;
        item.tag = payload[at];
        item.type = payload[at + 1];
        const auto left = payload.size() - at - 2;

        // A zero type ends the list whatever its tag, so zero padding after the last item is
        // accepted.
        if (item.type == 0)
            break;
        if (item.type > 6)
        {
            error = "unknown item type " + juce::String(item.type);
            return std::nullopt;
        }

        size_t valueSize = 0;
        if (item.type == 6)
        {
            // The first test keeps the length byte itself from being read past the end; only then
            // is the length compared with what remains after it.
            if (left < 1 || left - 1 < payload[at + 2])
            {
                error = "byte item cut short";
                return std::nullopt;
            }
            valueSize = 1 + payload[at + 2];
            item.bytes.assign(payload.begin() + (long) at + 3, payload.begin() + (long) (at + 2 + valueSize));
        }
        else if (item.type >= 2)
        {
            valueSize = (size_t) numberWidth(item.type);
            if (left < valueSize)
            {
                error = "number item cut short";
                return std::nullopt;
            }
            // Runs from the highest byte down, since the low byte comes first: 34 12 gives 0x12,
            // then 0x1234.
            for (size_t i = valueSize; i-- > 0;)
                item.number = (item.number << 8) | payload[at + 2 + i];
        }

        items.push_back(item);
        at += 2 + valueSize;
    }

    // A single zero byte left over counts as padding; any other lone byte is a tag without its
    // type.
    if (at + 1 == payload.size() && payload[at] != 0)
    {
        error = "item cut short";
        return std::nullopt;
    }
    return items;
}

Bytes packFrame(const Bytes& payload)
{
    jassert(payload.size() <= maxPayload);
    Bytes frame(header);

    // Shift bytes into an accumulator and take seven bits at a time, low bits first.
    uint32_t accumulator = 0;
    // At most six bits are held over between bytes. The one-byte payload ff gives 7f, leaves one
    // bit held, and ends with 01.
    int held = 0;
    for (auto byte : payload)
    {
        accumulator |= (uint32_t) byte << held;
        held += 8;
        while (held >= 7)
        {
            frame.push_back((uint8_t) (accumulator & 0x7f));
            accumulator >>= 7;
            held -= 7;
        }
    }
    if (held > 0)
        frame.push_back((uint8_t) (accumulator & 0x7f));

    frame.push_back(endByte);
    return frame;
}

Bytes frameOf(const std::vector<Item>& items) { return packFrame(writeItems(items)); }

std::optional<Bytes> unpackFrame(const Bytes& frame, juce::String& error)
{
    if (frame.size() < 6 || !std::equal(header.begin(), header.end(), frame.begin()) || frame.back() != endByte)
    {
        error = "bad frame header or end";
        return std::nullopt;
    }

    const size_t packed = frame.size() - 6;
    const size_t n = packed * 7 / 8;
    if (n > maxPayload)
    {
        error = "payload longer than 128 bytes";
        return std::nullopt;
    }
    // Only lengths that packFrame can produce pass. Two payload bytes need three packed bytes, (16
    // + 6) / 7 = 3, while nine packed bytes give n = 7, which needs eight, and are refused.
    if (packed != (8 * n + 6) / 7)
    {
        error = "packed length does not fit a payload";
        return std::nullopt;
    }

    Bytes payload;
    uint32_t accumulator = 0;
    int held = 0;
    for (size_t i = 0; i < packed; ++i)
    {
        const auto byte = frame[5 + i];
        if (byte >= 0x80)
        {
            error = "data byte with bit 7 set";
            return std::nullopt;
        }
        accumulator |= (uint32_t) byte << held;
        held += 7;
        if (held >= 8)
        {
            payload.push_back((uint8_t) (accumulator & 0xff));
            accumulator >>= 8;
            held -= 8;
        }
    }
    // What remains here is the padding of the last packed byte, which packFrame leaves zero.
    if (accumulator != 0)
    {
        error = "spare bits not zero";
        return std::nullopt;
    }
    return payload;
}

Bytes clockBytes(const juce::Time& t)
{
    const auto year = t.getYear();
    // JUCE counts months from 0 and the wire from 1. The year 2024 is 0x07e8 and goes out as e8
    // 07.
    return {(uint8_t) (year & 0xff),       (uint8_t) (year >> 8),    (uint8_t) (t.getMonth() + 1),
            (uint8_t) t.getDayOfMonth(),   (uint8_t) t.getHours(),   (uint8_t) t.getMinutes(),
            (uint8_t) t.getSeconds()};
}

// Needs at least seven bytes; the caller checks the size before calling.
juce::Time timeFromClockBytes(const Bytes& b)
{
    return juce::Time(b[0] | (b[1] << 8), b[2] - 1, b[3], b[4], b[5], b[6], 0, true);
}

} // namespace halden::test::sim
