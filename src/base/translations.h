#pragma once
// The program's texts in the user's language: Plovet's own catalogue and
// Qt's (its dialogs and buttons), chosen from the languages the session
// asks for (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG), the first that has
// a catalogue winning. English needs none.

#include <QString>

class QCoreApplication;

namespace plovet {

// Where Plovet's catalogues live (built into the program).
inline constexpr char CataloguePath[] = ":/translations";

// Installs the translators on `app`; returns the language chosen for
// Plovet's texts ("de", "fr"), or an empty string for English. A catalogue
// that holds no finished text counts as none.
QString InstallTranslations(QCoreApplication &app, const QString &folder = QLatin1String(CataloguePath));

// Takes the translators of InstallTranslations off again: English from then on.
void RemoveTranslations(QCoreApplication &app);

// The language of Plovet's catalogue in use ("de", "fr"), empty for English.
QString ChosenLanguage();

// A file of the program folder in the chosen language where there is one:
// "Tips.ini" becomes "Tips.de.ini" when that exists beside it, otherwise it
// stays as it is.
QString LocalizedFilePath(const QString &folder, const QString &fileName);

} // namespace plovet
