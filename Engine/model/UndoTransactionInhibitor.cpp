/*
 * Pairs each inhibitorCreated call with inhibitorDestroyed, which is skipped if the edit has gone
 * first.
 */
#include "Engine/model/UndoTransactionInhibitor.h"

#include "Engine/model/Edit.h"

namespace engine
{

UndoTransactionInhibitor::UndoTransactionInhibitor(Edit& e) : edit(&e)
{
    e.inhibitorCreated();
}

UndoTransactionInhibitor::~UndoTransactionInhibitor()
{
    if (auto* e = edit.get())
        e->inhibitorDestroyed();
}

} // namespace engine
