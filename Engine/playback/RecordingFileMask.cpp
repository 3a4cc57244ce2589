/*
 * Turns a file name mask into take files and recognises such files again. split() cuts the mask
 * into fixed text and the two parts that vary, track and take; expand() fills those in to make a
 * path, while matches() tests a path against the same pieces. Both directions share split(), so a
 * change to the mask's rules reaches naming and recognition together.
 */
#include "Engine/playback/RecordingFileMask.h"

#include <algorithm>
#include <cstring>

namespace engine
{

namespace
{
constexpr const char* projectDirToken = "%projectdir%";
constexpr const char* editToken = "%edit%";
constexpr const char* trackToken = "%track%";
constexpr const char* takeToken = "%take%";
} // namespace

juce::String RecordingFileMask::makeLegalComponent(const juce::String& value)
{
    auto legal = juce::File::createLegalFileName(value);

    // One pass can leave a pair behind: "a....b" becomes "a..b" and then "a.b". Without the loop a
    // name could still contain "..".
    while (legal.contains(".."))
        legal = legal.replace("..", ".");

    return legal;
}

std::vector<RecordingFileMask::Piece>
RecordingFileMask::split(const juce::String& mask, const juce::File& projectFolder, const juce::String& editName)
{
    const std::pair<const char*, Piece> tokens[] = {
        {projectDirToken, {Piece::Kind::text, projectFolder.getFullPathName()}},
        {editToken, {Piece::Kind::text, makeLegalComponent(editName)}},
        {trackToken, {Piece::Kind::track, {}}},
        {takeToken, {Piece::Kind::take, {}}}};

    // One pass over the mask, so a value that happens to spell a token is never expanded again.
    std::vector<Piece> pieces;
    // Neighbouring texts are merged, so "%edit%_%track%" with the edit "Song" starts with the
    // single piece "Song_". isTakeFileOf() needs this to judge from the first piece whether the
    // path is absolute.
    auto addText = [&pieces](const juce::String& text)
    {
        if (pieces.empty() || pieces.back().kind != Piece::Kind::text)
            pieces.push_back({Piece::Kind::text, {}});
        pieces.back().text << text;
    };

    for (auto rest = mask.getCharPointer(); !rest.isEmpty();)
    {
        const auto token =
            std::find_if(std::begin(tokens), std::end(tokens),
                         [&](auto& t) {
                             return rest.compareUpTo(juce::CharPointer_ASCII(t.first), (int) std::strlen(t.first)) == 0;
                         });
        if (token == std::end(tokens))
            addText(juce::String::charToString(rest.getAndAdvance()));
        else if (token->second.kind == Piece::Kind::text)
            addText(token->second.text);
        else
            pieces.push_back(token->second);

        // A plain character was already stepped over by getAndAdvance(); only a token still has to
        // be skipped here.
        if (token != std::end(tokens))
            rest += (int) std::strlen(token->first);
    }

    // Added for every mask, even an empty one, so the list is never empty and always ends in text.
    addText(takeExtension);
    return pieces;
}

juce::File RecordingFileMask::expand(const juce::String& mask, const Names& names, int takeNumber)
{
    juce::String path;

    for (auto& piece : split(mask, names.projectFolder, names.editName))
        path << (piece.kind == Piece::Kind::track  ? makeLegalComponent(names.trackName)
                 : piece.kind == Piece::Kind::take ? juce::String(takeNumber)
                                                   : piece.text);

    // A relative result is placed in the project folder, as isTakeFileOf() also assumes.
    return juce::File::isAbsolutePath(path) ? juce::File(path) : names.projectFolder.getChildFile(path);
}

bool RecordingFileMask::isTakeFileOf(const juce::String& mask, const juce::File& projectFolder,
                                     const juce::String& editName, const juce::File& file)
{
    auto pieces = split(mask, projectFolder, editName);

    // A mask left relative names files in the project folder.
    if (pieces.front().kind != Piece::Kind::text || !juce::File::isAbsolutePath(pieces.front().text))
        pieces.insert(pieces.begin(), {Piece::Kind::text, projectFolder.getFullPathName() + "/"});

    return matches(pieces, 0, file.getFullPathName(), 0);
}

// Tries the shortest value for a track or take first and a longer one when the rest does not fit.
// For a track, "_" and a take against "a_b_3", the track "a" fails because "b" is no number, then
// "a_b" leaves 3 as the take.
bool RecordingFileMask::matches(const std::vector<Piece>& pieces, size_t index, const juce::String& path, int position)
{
    if (index == pieces.size())
        return position == path.length();

    const auto& piece = pieces[index];

    if (piece.kind == Piece::Kind::text)
        return path.substring(position).startsWith(piece.text) &&
               matches(pieces, index + 1, path, position + piece.text.length());

    // A track name is one file name component, maybe empty; a take number is n >= 1.
    for (int end = position; end <= path.length(); ++end)
    {
        const auto value = path.substring(position, end);

        // Once a value is not allowed, every longer one contains the same fault, so the search can
        // end.
        if (piece.kind == Piece::Kind::track ? value.containsChar('/')
                                             : !value.containsOnly("0123456789") || value.startsWithChar('0'))
            break;

        if ((piece.kind == Piece::Kind::track || value.isNotEmpty()) && matches(pieces, index + 1, path, end))
            return true;
    }

    return false;
}

juce::File RecordingFileMask::createTakeFile(const juce::String& mask, const Names& names)
{
    int takeNumber = 1;
    auto file = expand(mask, names, takeNumber);

    // Without a take token every number gives the same path, and the loop below would never end
    // once that file exists.
    if (!mask.contains(takeToken))
        return file.exists() ? file.getNonexistentSibling() : file;

    // Takes the first free number: with takes 1 and 2 on disk the answer is 3, and a gap left by a
    // deleted take is filled.
    while (file.exists())
        file = expand(mask, names, ++takeNumber);

    return file;
}

} // namespace engine
