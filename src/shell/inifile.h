#pragma once
// "Settings.ini" and "Tips.ini": profile (INI) files. Section and key names
// match regardless of letter case; a write replaces or adds one key and keeps
// every other line of the file. Values never carry line breaks: a break in a
// value is written as a blank, so it cannot make keys or sections of its own.

#include <QString>
#include <QStringList>

namespace plovet {

class IniFile {
public:
    // A read returns at most this many characters of a value.
    static constexpr qsizetype MaxValueLength = 999;

    // Reads the whole file; a missing file is an empty one. A file that is
    // there but cannot be read (no access, too large, a pipe or a folder)
    // reads as empty too, and save() never replaces it.
    explicit IniFile(const QString &path);


    // The value of the key, or `defaultValue` when the section or the key
    // does not exist. A key with an empty value gives the empty text.
    QString value(const QString &section, const QString &key, const QString &defaultValue) const;
    bool contains(const QString &section, const QString &key) const;

    // Sets the key in memory, adding the section and the key where missing.
    void setValue(const QString &section, const QString &key, const QString &value);

    // Replaces the file atomically with the lines held; false on failure.
    bool save() const;

private:
    // Index of the section's header line, or -1.
    qsizetype findSection(const QString &section) const;
    // Index of the key's line inside the section that starts at `header`.
    qsizetype findKey(qsizetype header, const QString &key) const;
    qsizetype sectionEnd(qsizetype header) const;

    QString m_path;
    QStringList m_lines;
};

// Reads one key from a file, or `defaultValue` when it is not there.
QString ReadIniValue(const QString &section, const QString &key, const QString &defaultValue,
                     const QString &fileName);

// Writes one key into a file, creating the file, section and key as needed.
// A failing write is silent; the result says whether it worked.
bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &fileName);

} // namespace plovet
