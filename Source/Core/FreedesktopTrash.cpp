/*
 * Trashes a file in two steps: moveToTrash() has reserveInfoFile() claim a free name by creating
 * its record, then renames the file to that name under "files". The record comes first, so a file
 * in the trash has its origin on disk, and a failed rename takes the record back.
 */
#include "Core/FreedesktopTrash.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvantis
{

namespace
{
/** The path as a trash record stores it: every byte outside the unreserved set and "/" escaped. */
juce::String encodePath(const juce::String& path)
{
    juce::String encoded;
    for (auto* byte = path.toRawUTF8(); *byte != 0; ++byte)
    {
        // Unsigned, so that a byte of 0x80 or more gives two hex digits and not a sign-extended
        // value: "é" becomes "%C3%A9", a space "%20".
        const auto c = (unsigned char) *byte;
        if (juce::CharacterFunctions::isLetterOrDigit((char) c) || juce::String("/-_.~").containsChar((char) c))
            encoded << (char) c;
        else
            encoded << "%" << juce::String::toHexString((int) c).paddedLeft('0', 2).toUpperCase();
    }
    return encoded;
}

// O_EXCL makes creating the file the test for a free name, so two programs cannot claim the same
// one. A short write removes the file again.
bool writeExclusively(const juce::File& file, const juce::String& text)
{
    const auto fd = ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    const auto bytes = text.toStdString();
    const bool written = ::write(fd, bytes.data(), bytes.size()) == (ssize_t) bytes.size();
    ::close(fd);
    if (!written)
        file.deleteFile();
    return written;
}
} // namespace

FreedesktopTrash::FreedesktopTrash(const juce::File& dataHome) : trash(dataHome.getChildFile("Trash")) {}

juce::File FreedesktopTrash::getDefaultDataHome()
{
    const auto xdg = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
    if (juce::File::isAbsolutePath(xdg))
        return juce::File(xdg);
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".local/share");
}

bool FreedesktopTrash::isOnTheTrashFileSystem(const juce::File& file) const
{
    struct stat fileStat
    {
    };
    struct stat trashStat
    {
    };
    // rename() cannot cross file systems, hence the comparison of devices. lstat() looks at a link
    // itself, since that is what would move. The trash folder must exist by now, or the answer is
    // false.
    return ::lstat(file.getFullPathName().toRawUTF8(), &fileStat) == 0 &&
           ::stat(trash.getFullPathName().toRawUTF8(), &trashStat) == 0 && fileStat.st_dev == trashStat.st_dev;
}

juce::File FreedesktopTrash::reserveInfoFile(const juce::String& fileName, const juce::File& original) const
{
    const auto record = "[Trash Info]\nPath=" + encodePath(original.getFullPathName()) +
                        "\nDeletionDate=" + juce::Time::getCurrentTime().formatted("%Y-%m-%dT%H:%M:%S") + "\n";

    for (int attempt = 1; attempt < 10000; ++attempt)
    {
        // "a.txt" is followed by "a.2.txt", then "a.3.txt", up to 9999.
        const auto name = attempt == 1 ? fileName
                                       : juce::File(fileName).getFileNameWithoutExtension() + "." +
                                             juce::String(attempt) + juce::File(fileName).getFileExtension();
        auto info = getInfoFolder().getChildFile(name + ".trashinfo");
        // A file in the trash without a record also blocks its name, because rename() would
        // replace it.
        if (!getFilesFolder().getChildFile(name).exists() && writeExclusively(info, record))
            return info;
    }
    return {};
}

bool FreedesktopTrash::moveToTrash(const juce::File& file) const
{
    if (!file.existsAsFile() || !getFilesFolder().createDirectory() || !getInfoFolder().createDirectory() ||
        !isOnTheTrashFileSystem(file))
        return false;

    const auto info = reserveInfoFile(file.getFileName(), file);
    if (info == juce::File())
        return false;

    // Dropping ".trashinfo" gives the reserved name: "a.2.txt.trashinfo" leads to "a.2.txt".
    const auto target = getFilesFolder().getChildFile(info.getFileNameWithoutExtension());
    if (::rename(file.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    info.deleteFile();
    return false;
}

} // namespace Orvantis
