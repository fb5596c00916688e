/*
 * Installs and removes the program's translators. It finds them again by object name among the
 * application's direct children, so RemoveTranslations and ChosenLanguage need no stored pointers.
 * InstallTranslations first removes any earlier set. It then installs Plovet's catalogue and, only
 * when that loads, Qt's catalogue in the same language; otherwise it installs only the English
 * plural forms.
 */
#include "translations.h"

#include "programfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plovet {

namespace {

const char OwnCatalogue[] = "plovet-catalogue";
const char QtCatalogue[] = "plovet-qt-catalogue";
const char EnglishPlurals[] = "plovet-english-plurals";

// English needs no catalogue but for its plurals ("1 day", "2 days").
void installEnglishPlurals(QCoreApplication &app, const QString &folder)
{
    auto *plurals = new QTranslator(&app);
    plurals->setObjectName(QLatin1String(EnglishPlurals));
    if (plurals->load(QStringLiteral("plurals_en"), folder))
        app.installTranslator(plurals);
    else
        delete plurals;
}

} // namespace

QString InstallTranslations(QCoreApplication &app, const QString &folder)
{
    // A default QLocale follows the system locale; loading tries its UI languages in order.
    const QLocale locale;
    RemoveTranslations(app);
    auto *own = new QTranslator(&app);
    own->setObjectName(QLatin1String(OwnCatalogue));
    // A catalogue that loads but holds no text is treated like a missing one, and the program
    // falls back to English.
    if (!own->load(locale, QStringLiteral("plovet"), QStringLiteral("_"), folder) || own->isEmpty()) {
        delete own;
        installEnglishPlurals(app, folder);
        return QString();
    }
    app.installTranslator(own);
    // Qt's own texts in the same language as Plovet's, so that a window
    // never mixes two; Debian ships them in qt6-translations-l10n.
    auto *qt = new QTranslator(&app);
    qt->setObjectName(QLatin1String(QtCatalogue));
    // Qt's catalogue follows the language actually found for Plovet, not the first one the session
    // asked for.
    if (qt->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
    else
        delete qt;
    return own->language();
}

void RemoveTranslations(QCoreApplication &app)
{
    for (const char *name : {OwnCatalogue, QtCatalogue, EnglishPlurals}) {
        if (auto *translator = app.findChild<QTranslator *>(QLatin1String(name), Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
}

QString ChosenLanguage()
{
    QCoreApplication *app = QCoreApplication::instance();
    const auto *own = app ? app->findChild<QTranslator *>(QLatin1String(OwnCatalogue), Qt::FindDirectChildrenOnly)
                          : nullptr;
    // Cuts a name such as "de_DE" or "pt-BR" down to "de" or "pt".
    return own ? own->language().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0) : QString();
}

QString LocalizedFilePath(const QString &folder, const QString &fileName)
{
    const QString plain = joinPath(folder, fileName);
    const QString language = ChosenLanguage();
    if (language.isEmpty())
        return plain;
    const QFileInfo name(fileName);
    const QString localized =
        joinPath(folder, name.completeBaseName() + QLatin1Char('.') + language + QLatin1Char('.') + name.suffix());
    // completeBaseName keeps inner dots, so "a.b.ini" becomes "a.b.de.ini". When the localized
    // file is absent, the plain path comes back whether or not that file exists.
    return QFileInfo::exists(localized) ? localized : plain;
}

} // namespace plovet
