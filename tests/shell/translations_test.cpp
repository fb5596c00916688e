// The catalogues chosen from the user's language: Plovet's own and Qt's,
// together or not at all, so that a window never mixes two languages.

#include "translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace plovet;

namespace {

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

void removeTranslators()
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

TEST(TranslationsTest, TheUsersLanguageGetsPlovetsCatalogueAndQtsOwn)
{
    const char *const unable = "Plovet was unable to connect to this stream!";
    struct Case {
        QLocale locale;
        QString language; // chosen for Plovet's texts; empty: English
        QString cancel;   // Qt's own button
        QString unable;   // one of Plovet's texts
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "de", "Abbrechen",
         "Plovet konnte keine Verbindung zu diesem Stream herstellen!"},
        {QLocale(QLocale::German, QLocale::Austria), "de", "Abbrechen",
         "Plovet konnte keine Verbindung zu diesem Stream herstellen!"},
        {QLocale(QLocale::French, QLocale::France), "fr", "Annuler",
         QString::fromUtf8("Plovet n’a pas pu se connecter à ce flux !")},
        {QLocale(QLocale::French, QLocale::Canada), "fr", "Annuler",
         QString::fromUtf8("Plovet n’a pas pu se connecter à ce flux !")},
        // No catalogue of Plovet's: Qt stays English too.
        {QLocale(QLocale::Spanish, QLocale::Spain), "", "Cancel", unable},
        {QLocale(QLocale::English, QLocale::UnitedStates), "", "Cancel", unable},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(InstallTranslations(*qApp, QStringLiteral(TEST_CATALOGUES)), c.language)
            << c.locale.name().toStdString();
        EXPECT_EQ(cancelText(), c.cancel) << c.locale.name().toStdString();
        EXPECT_EQ(QCoreApplication::translate("plovet::MainWindow", unable), c.unable)
            << c.locale.name().toStdString();
        removeTranslators();
    }
    QLocale::setDefault(QLocale::c());
}

// A catalogue with nothing finished in it (a language begun, not done)
// is no catalogue: the window stays English, Qt's dialogs too.
TEST(TranslationsTest, AnUnfinishedCatalogueLeavesEverythingEnglish)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString chosen = InstallTranslations(*qApp);
    QTranslator shipped;
    ASSERT_TRUE(shipped.load(QStringLiteral("plovet_de"), QLatin1String(CataloguePath)))
        << "the German catalogue is built into the program";
    if (shipped.isEmpty()) {
        EXPECT_EQ(chosen, QString());
        EXPECT_EQ(cancelText(), "Cancel");
    } else {
        EXPECT_EQ(chosen, "de");
        EXPECT_EQ(cancelText(), "Abbrechen");
    }
    removeTranslators();
    QLocale::setDefault(QLocale::c());
}

} // namespace
