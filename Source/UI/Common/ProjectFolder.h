#pragma once

#include <juce_core/juce_core.h>

namespace Orvantis
{

/** What the project chooser does to a project on disk: duplicate it and delete it.

    A project's own folder is the folder that holds its document and is named after it; only an
    own folder is copied or deleted whole. A document that sits elsewhere (the home folder, a root,
    the projects folder or any folder of another name) takes only itself, and its project's
    sub-folders, along, so that a stray document never takes the folder it lies in with it.
    Failures carry a translated text. Message thread, or any thread that owns the files.
*/
class ProjectFolder
{
public:
    /** Whether `document`'s folder is its project's own: named after the document, and neither the
        home folder, a root nor `projectsFolder`. */
    static bool isOwnFolder(const juce::File& document, const juce::File& projectsFolder);

    /** Copies the project of `document` into the new folder `location`/`name` and renames the
        copied document to `name` + ".vmq", which goes to `newDocument`. Refuses a target inside
        the project's folder (a copy would copy itself) and one that exists; whatever it made is
        removed again when a step fails. */
    static juce::Result duplicate(const juce::File& document, const juce::String& name, const juce::String& location,
                                  const juce::File& projectsFolder, juce::File& newDocument);

    /** Deletes the project's own folder with everything in it (links inside are removed, not
        followed), or only the document when its folder is not its own. A missing document is no
        failure: there is nothing left to delete. */
    static juce::Result remove(const juce::File& document, const juce::File& projectsFolder);

private:
    static juce::Result copyContents(const juce::File& document, bool wholeFolder, const juce::File& target);
    static juce::File findTopmostMissingFolder(const juce::File& folder);
};

} // namespace Orvantis
