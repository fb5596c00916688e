#pragma once
// The list file: one header line "PLV File v2", then one line per row whose
// fields are separated by "|". There is no quoting; a "|" inside a text
// splits it when read back, which is why the dialogs refuse such texts.
//
// Rows are plain string lists (text first, then the sub-items). These
// functions are shared by the recorder and the scheduler agent and touch
// nothing but the file they are given.

#include <QList>
#include <QString>
#include <QStringList>

namespace plovet {

inline constexpr char ListFileHeader[] = "PLV File v2";

// A list file larger than this was not written by the program and is not
// read, so that memory stays bounded.
inline constexpr qint64 MaxListFileSize = 64 * 1024 * 1024;

using ListRows = QList<QStringList>;

// Reads `path` into `rows`, every row with exactly `columnCount` fields.
// Returns false when the first line is not exactly the header or the file
// cannot be read (missing, not a regular file, over MaxListFileSize); `rows` is then left as it was. A zero-byte file returns
// true and also leaves `rows` as it was. Lines may end in CR LF, CR or LF;
// empty lines add nothing; surplus fields are dropped and missing ones are
// empty.
bool LoadListFile(ListRows &rows, int columnCount, const QString &path);

// Writes the header and the rows (each padded or cut to `columnCount`
// fields) to `path`, replacing it atomically: a new file is written and
// renamed over the old one, so a reader never sees half a list. Returns
// false when it could not be written; the old file is then untouched.
// Fields after the first `alwaysWritten` that are empty at a row's end are
// left out (-1: every field is written), so that a column added later
// changes nothing in a file until it is used.
bool SaveListFile(const ListRows &rows, int columnCount, const QString &path, int alwaysWritten = -1);

// What reading makes of a whole file's bytes.
struct ParsedListFile {
    bool empty = false;    // zero bytes: no line at all
    bool headerOk = false; // the first line is exactly the header
    ListRows rows;         // the data lines, when the header is right
};
ParsedListFile parseListFile(const QByteArray &content, int columnCount);

// True when `text` can be stored in a list file field and read back the
// same: it holds neither "|" nor a line break.
bool fitsListField(const QString &text);

} // namespace plovet
