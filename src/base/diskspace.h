#pragma once
// The free-space guard: a recording stops cleanly, with everything written,
// before it fills the disk. The minimum is a setting ("MinimumFreeMegabytes"
// in "Settings.ini", 100 MB when unset) and holds for the whole process, so
// that the output file's batch write can check it without being told.

#include <QString>

namespace plovet {

inline constexpr qint64 DefaultMinimumFreeMegabytes = 100;

// Free bytes available to this user on the file system that holds `path`,
// or on that of its nearest existing parent folder when `path` does not
// exist yet. -1 when it cannot be found out.
qint64 FreeBytesAt(const QString &path);

// Empty when the file system of `path` has at least `minimumFreeBytes` free
// (or its free space cannot be found out, or the minimum is 0); otherwise
// the reason to stop, e.g. "Only 87 MB are free on the disk of the output
// folder, less than the 100 MB that must stay free".
QString LowDiskSpaceReason(const QString &path, qint64 minimumFreeBytes);

// The process-wide minimum. 0 turns the guard off (the default until the
// settings are loaded).
void SetMinimumFreeBytes(qint64 bytes);
qint64 MinimumFreeBytes();

// LowDiskSpaceReason for `path` with the process-wide minimum, as each
// batch write asks it. Asked again within a quarter of a second for the same
// path and minimum, the last answer stands (finding the file system is the
// costly part).
QString CheckFreeSpace(const QString &path);

} // namespace plovet
