#pragma once

namespace engine
{

/** Time stretching of clips whose speed is not 1. */
struct TimeStretcher
{
    /** The stored "timeStretchMode" values. */
    enum Mode
    {
        disabled = 0,
        soundtouchNormal = 3,
        soundtouchBetter = 4
    };
};

} // namespace engine
