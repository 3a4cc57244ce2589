/*
 * Creates the concrete writer, so that callers need only the interface.
 */
#include "Export/PhotoVideoWriter.h"

#include "Export/PhotoVideoWriterImpl.h"

PhotoVideoWriter::Ptr PhotoVideoWriter::create()
{
    return new PhotoVideoWriterImpl();
}
