/*
 * Finds the code in CountryNames by a linear search that ignores case and surrounding spaces. It
 * returns the catalogue's translation of the English name, or Qt's own territory name when the
 * catalogue leaves the text unchanged.
 */
#include "countrynames.h"

#include <QCoreApplication>
#include <QLocale>

namespace plovet {

QString LocalizedCountryName(const QString &code)
{
    const QByteArray wanted = code.trimmed().toUpper().toLatin1();
    for (int i = 0; i < CountryNameCount; ++i) {
        if (wanted != CountryNames[i].code)
            continue;
        const QString translated = QCoreApplication::translate("plovet::Countries", CountryNames[i].english);
        // An unchanged text means the catalogue has no translation for it.
        if (translated != QLatin1String(CountryNames[i].english))
            return translated;
        // English: the names Qt gives, as before.
        const QLocale::Territory territory = QLocale::codeToTerritory(code);
        return territory == QLocale::AnyTerritory ? translated : QLocale::territoryToString(territory);
    }
    return QString();
}

} // namespace plovet
