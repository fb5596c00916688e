#pragma once
// Names for per-song files. A song file never replaces an existing file (nor
// a folder or a dangling link): the title's name is tried first, then its
// dated name, then the dated name with " (2)", " (3)" and so on
// (FreeFileName). Every name fits the 255 bytes a file name may have on the
// usual Linux file systems, cut in the title part.

#include <QDateTime>
#include <QString>
#include <functional>

namespace plovet {

// The folder for song files when the preferences name none: "Plovet" in the
// user's music folder (XDG_MUSIC_DIR, usually ~/Music).
QString DefaultSongFolder();

// The folder a "Location for Output Files" text stands for. An empty or
// relative text would depend on the program's working folder (which is "/"
// when started from a desktop menu), so it means the default folder; a
// leading "~/" is the home folder, as in a shell.
QString SongFolderFor(const QString &location);

// The file name part a stream title gives: the title without NUL, cleaned
// (CleanOutsideText: no control or format characters), without
// "/", "\", "<", ">", "*", "|", ":", '"', and without the dots, dashes and
// blanks it starts with (a name never starts with "." or "-"); "Unknown
// title" when nothing visible is left.
QString SongNameFromTitle(const QString &title);

class SongFileNamer {
public:
    static constexpr qsizetype MaxNameBytes = 255;

    SongFileNamer(const QString &location, std::function<QDateTime()> clock);


    // Creates the folder with every missing level; false when it is not a
    // folder afterwards.
    bool ensureFolder() const;

    // The first name for a title that names nothing on disk (not even a
    // dangling link): the plain name, the dated name, then the dated name
    // with " (2)", " (3)", … ; an empty text when all are taken.
    // `extension` is without its dot.
    QString nextPath(const QString &title, const QString &extension) const;

    // A path for when the title's name cannot be created (a file system that
    // refuses some characters, say): the title's plain ASCII letters, digits
    // and punctuation only, "Song" when none are left, numbered like above.
    QString fallbackPath(const QString &title, const QString &extension) const;

private:
    QString firstFree(const QString &name, const QString &extension) const;

    QString m_folder;
    std::function<QDateTime()> m_clock;
};

} // namespace plovet
