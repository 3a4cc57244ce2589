#pragma once

namespace engine
{

/** A span of edit time in seconds, from start to end. A range whose end is not after its start
    is empty.
*/
struct EditTimeRange
{
    EditTimeRange() = default;
    EditTimeRange(double startTime, double endTime) : start(startTime), end(endTime) {}

    double getStart() const { return start; }
    double getEnd() const { return end; }
    double getLength() const { return end - start; }
    bool isEmpty() const { return end <= start; }

    /** True when the two share more than a boundary. */
    bool overlaps(const EditTimeRange& other) const { return other.start < end && start < other.end; }

    /** Start inclusive, end exclusive. */
    bool contains(double time) const { return time >= start && time < end; }

    /** True when the other lies wholly inside this one. */
    bool contains(const EditTimeRange& other) const { return other.start >= start && other.end <= end; }

    /** Empty (at the nearer boundary) when the two do not overlap. */
    EditTimeRange getIntersectionWith(const EditTimeRange& other) const;
    EditTimeRange getUnionWith(const EditTimeRange& other) const;

    bool operator==(const EditTimeRange& other) const { return start == other.start && end == other.end; }
    bool operator!=(const EditTimeRange& other) const { return !operator==(other); }

    double start = 0.0, end = 0.0;
};

} // namespace engine
