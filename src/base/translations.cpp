#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plovet {

QString InstallTranslations(QCoreApplication &app, const QString &folder)
{
    const QLocale locale;
    auto *own = new QTranslator(&app);
    if (!own->load(locale, QStringLiteral("plovet"), QStringLiteral("_"), folder) || own->isEmpty()) {
        delete own;
        return QString();
    }
    app.installTranslator(own);
    // Qt's own texts in the same language as Plovet's, so that a window
    // never mixes two; Debian ships them in qt6-translations-l10n.
    auto *qt = new QTranslator(&app);
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    return own->language();
}

} // namespace plovet
