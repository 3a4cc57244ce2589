#pragma once

#include "Engine/model/Track.h"

namespace engine
{

class Edit;
class SelectionManager;

/** Where a paste lands: a time and a track, chosen from the selection when no track was given. */
class EditInsertPoint
{
public:
    explicit EditInsertPoint(Edit&);

    void setNextInsertPoint(double time, const Track::Ptr& track);
    void lockInsertPoint(bool shouldBeLocked) { locked = shouldBeLocked; }
    bool isInsertPointLocked() const { return locked; }

    /** The track given, else the first selected track in edit order, else the track of the
        selected clip highest in edit order, else the first audio track; and the time given.
    */
    void chooseInsertPoint(Track::Ptr& track, double& time, SelectionManager*) const;

    Edit& edit;

private:
    double nextTime = 0.0;
    Track::Ptr nextTrack;
    bool locked = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(EditInsertPoint)
};

} // namespace engine
