#pragma once

#include <juce_events/juce_events.h>

namespace engine
{

class Edit;

/** While one of these lives, the edit begins no new undo transaction, so changes made meanwhile
    (for instance by a job, through callBlocking) form one undo step. May be made and destroyed
    on any thread; when the last one goes, a new transaction begins on the message thread.
*/
class UndoTransactionInhibitor
{
public:
    explicit UndoTransactionInhibitor(Edit&);
    ~UndoTransactionInhibitor();

private:
    juce::WeakReference<Edit> edit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(UndoTransactionInhibitor)
};

} // namespace engine
