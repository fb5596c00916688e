// The window in German and in French: every view and dialog is walked once in
// English and once in the other language, and no text a person reads may
// still be the English one there, unless the word is the same in both
// (a name, a number, an address, "Genre").

#include "aboutdialog.h"
#include "countrynames.h"
#include "importplaylistdialog.h"
#include "listswiring.h"
#include "newtaskdialog.h"
#include "preferencesdialog.h"
#include "shelltestsupport.h"
#include "tipsdialog.h"
#include "translations.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMultiMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QXmlStreamReader>

#include <map>

using namespace plovet;
using namespace plovet::test;

namespace {

// What a person reads, by where it is: "frmMain/QLabel:lbStore text".
using Texts = std::map<QString, QString>;

// Removes every '&' so mnemonic markers are not counted as text, then trims the result; "&Get
// Stream! " becomes "Get Stream!".
QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// Builds a key that names the same widget in both walks. Each step is the class name plus
// ":objectName", or for an unnamed object "#n", where n is its position among earlier siblings of
// exactly the same class. Steps are joined top-down with '/', and `top` itself is not included,
// giving for example "QWidget#0/QLabel:lbStore".
QString pathOf(const QObject *o, const QObject *top)
{
    QStringList parts;
    for (; o && o != top; o = o->parent()) {
        QString part = QString::fromLatin1(o->metaObject()->className());
        if (!o->objectName().isEmpty()) {
            part += QLatin1Char(':') + o->objectName();
        } else if (o->parent()) {
            // Only siblings of the very same class are counted. A second unnamed QLabel is
            // "QLabel#1" however many widgets of other classes come between.
            int index = 0;
            for (const QObject *sibling : o->parent()->children()) {
                if (sibling == o)
                    break;
                if (sibling->metaObject() == o->metaObject())
                    ++index;
            }
            part += QLatin1Char('#') + QString::number(index);
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Skips text that is empty once '&' and spaces are removed, so an empty caption never becomes a
// key and cannot be reported as untranslated. The stored text keeps its '&'.
void add(Texts &texts, const QString &where, const QString &text)
{
    if (!plain(text).isEmpty())
        texts[where] = text;
}

void addActions(Texts &texts, const QString &where, const QList<QAction *> &actions)
{
    int i = 0;
    for (QAction *a : actions) {
        // Actions are keyed by their position, so both languages must build the same actions in
        // the same order for the keys to line up.
        const QString at = where + QStringLiteral(" action%1").arg(i++);
        add(texts, at, a->text());
        // QAction's default tooltip is its text without '&'; that case is skipped so only a
        // separately set tooltip gets its own " tip" key.
        if (a->toolTip() != plain(a->text()))
            add(texts, at + QStringLiteral(" tip"), a->toolTip());
        // Submenus recurse with the parent action's key as prefix, for example "… action2
        // action0".
        if (a->menu())
            addActions(texts, at, a->menu()->actions());
    }
}

// Every text of `top` and its children, hidden ones included (the pages of
// the tabs, the recording view while the address view shows).
void collect(Texts &texts, QWidget *top, const QString &name)
{
    add(texts, name + QStringLiteral(" title"), top->windowTitle());
    // findChildren is recursive and ignores visibility, which is how pages and views that are not
    // shown still get collected.
    QList<QWidget *> widgets = top->findChildren<QWidget *>();
    widgets.prepend(top);
    for (QWidget *w : widgets) {
        const QString at = name + QLatin1Char('/') + pathOf(w, top);
        add(texts, at + QStringLiteral(" tip"), w->toolTip());
        add(texts, at + QStringLiteral(" name"), w->accessibleName());
        add(texts, at + QStringLiteral(" description"), w->accessibleDescription());
        // These four branches exclude one another: a widget adds only its label text, button text,
        // group title or placeholder. The tooltip and the accessible texts above are taken for
        // every widget.
        if (auto *label = qobject_cast<QLabel *>(w))
            add(texts, at, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(texts, at, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            add(texts, at, group->title());
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(texts, at + QStringLiteral(" placeholder"), edit->placeholderText());
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(texts, at + QStringLiteral(" tab%1").arg(i), tabs->tabText(i));
        }
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < box->count(); ++i) {
                // Qt knows a few places ISO 3166-1 has no name for
                // (Kosovo, the Canary Islands): Qt's English name stays.
                const QString code = box->itemData(i).toString();
                // An item with an empty code is not skipped, so a caption such as one meaning "any
                // country" is still checked.
                if (box->objectName() == QLatin1String("cboSearchCountry") && !code.isEmpty()
                    && std::none_of(CountryNames, CountryNames + CountryNameCount,
                                    [&](const CountryName &c) { return code == QLatin1String(c.code); }))
                    continue;
                add(texts, at + QStringLiteral(" item%1").arg(i), box->itemText(i));
            }
        }
        // For any item view with a model, takes each column's header caption and header tooltip.
        if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                add(texts, at + QStringLiteral(" column%1").arg(c),
                    view->model()->headerData(c, Qt::Horizontal).toString());
                add(texts, at + QStringLiteral(" column%1 tip").arg(c),
                    view->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
            }
        }
        if (auto *menu = qobject_cast<QMenu *>(w))
            addActions(texts, at, menu->actions());
        if (auto *bar = qobject_cast<QMenuBar *>(w))
            addActions(texts, at, bar->actions());
        if (auto *bar = qobject_cast<QToolBar *>(w))
            addActions(texts, at, bar->actions());
    }
}

// The source texts whose translation into `language` reads the same
// ("Genre:", "Plovet", "Pause", the names of many countries).
QSet<QString> sameInBoth(const QString &language)
{
    // TRANSLATIONS_DIR is a string literal joined at compile time; "%1" becomes the language, as
    // in plovet_de.ts.
    QFile file(QStringLiteral(TRANSLATIONS_DIR "/plovet_%1.ts").arg(language));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QSet<QString> same;
    QXmlStreamReader xml(&file);
    QString source;
    // Reads the .ts file as a flat stream of elements. Each <source> is remembered, and the next
    // <translation> is compared with it after plain(). Matches are stored in plain form, which is
    // the form mayStayEnglish looks up.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")
                 && plain(xml.readElementText(QXmlStreamReader::IncludeChildElements)) == plain(source))
            same.insert(plain(source));
    }
    return same;
}

bool mayStayEnglish(const QString &text, const QSet<QString> &same)
{
    // Two ASCII letters in a row count as a word: "128 Kbps" has one, "0:00:00" has none.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    // Names, the same in every language.
    static const QStringList names{QStringLiteral("MP3"), QStringLiteral("AAC"), QStringLiteral("AAC+"),
                                   QStringLiteral("OGG (Vorbis, Opus)")};
    const QString t = plain(text);
    // Text may stay English if it has no such word, is a web address or an absolute path, reads
    // the same in the catalogue, or is one of the codec names.
    return !t.contains(word)                                        // numbers, signs
           || t.contains(QLatin1String("://")) || t.startsWith(QLatin1Char('/')) // addresses, paths
           || same.contains(t) || names.contains(t);
}

// Returns the lower-cased character after the first single '&'. "&&" stands for a literal
// ampersand, so the search skips both characters. For "Save && E&xit", i is 5, the next character
// is '&', the search resumes at 7, finds 9, and returns 'x'. "A&&B" and a trailing '&' both return
// a null QChar.
QChar mnemonic(const QString &text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < text.size();
         i = text.indexOf(QLatin1Char('&'), i + 2)) {
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
    }
    return QChar();
}

// The mnemonics that two controls of `top` share while both are visible
// ("r: Abb&rechen, Ö&ffnen"), with the menu bar's titles.
QStringList clashingMnemonics(QWidget *top, QMenuBar *menus = nullptr)
{
    // Keyed by letter, so every caption sharing a letter sits together, and uniqueKeys below
    // visits each letter once.
    QMultiMap<QChar, QString> byLetter;
    // The menu bar's titles are counted together with the buttons, since Alt with a letter can
    // reach either.
    if (menus) {
        for (QAction *a : menus->actions())
            if (const QChar m = mnemonic(a->text()); !m.isNull())
                byLetter.insert(m, a->text());
    }
    for (QAbstractButton *b : top->findChildren<QAbstractButton *>()) {
        // isVisibleTo(top) leaves out buttons on hidden tabs or views, so two buttons that never
        // show together may share a letter.
        if (b->isVisibleTo(top))
            if (const QChar m = mnemonic(b->text()); !m.isNull())
                byLetter.insert(m, b->text());
    }
    QStringList clashes;
    for (const QChar letter : byLetter.uniqueKeys()) {
        // Each clash becomes one line in the form "letter: caption, caption".
        if (byLetter.count(letter) > 1)
            clashes << QString(letter) + QStringLiteral(": ") + QStringList(byLetter.values(letter)).join(QStringLiteral(", "));
    }
    return clashes;
}

// Within each menu, every item has its own letter.
QStringList clashingMenuMnemonics(QMenuBar *menus)
{
    QStringList clashes;
    for (QAction *menu : menus->actions()) {
        QMultiMap<QChar, QString> byLetter;
        // menu() is used without a check, so every action on the bar must carry a menu.
        for (QAction *item : menu->menu()->actions())
            if (const QChar m = mnemonic(item->text()); !m.isNull())
                byLetter.insert(m, item->text());
        for (const QChar letter : byLetter.uniqueKeys())
            if (byLetter.count(letter) > 1)
                clashes << menu->text() + QStringLiteral(" ") + QString(letter);
    }
    return clashes;
}

class LocalizationTest : public WindowTest {
protected:
    // Restores the C locale and removes the installed catalogue, so the next test starts in
    // English.
    void TearDown() override
    {
        RemoveTranslations(*qApp);
        QLocale::setDefault(QLocale::c());
    }

    // The window and its dialogs, as someone who opens each would see them.
    Texts walk()
    {
        // The tips and the manual lie beside the program, in each language.
        for (const char *name : {"Tips.ini", "Tips.de.ini", "Tips.fr.ini"})
            QFile::copy(QStringLiteral(RESOURCES_DIR "/%1").arg(QLatin1String(name)), dir.filePath(QLatin1String(name)));
        // A new window for each walk, so its widgets are built under the locale and catalogue in
        // force at that moment.
        makeWindow();
        ListsWiring lists(*window, dialogs, shell, dir.path(), dir.path());
        // Shown so visibility checks and processEvents work on a real layout.
        window->show();
        Texts texts;
        // Assigning here, rather than appending, clears the clashes from an earlier walk. The
        // menus are the same in every view, so they are checked only once.
        mnemonicClashes = clashingMenuMnemonics(window->menuBar());
        // Each view is made current in turn, so clashingMnemonics sees only the buttons visible in
        // that view.
        for (const char *mode : {"GetStream", "GetStream2", "Stations", "Scheduler"}) {
            window->ChangeViewMode(mode);
            // In Stations, each tab is made current so every page's buttons are checked. The first
            // tab is then made current again, so both walks collect the same state.
            if (QString::fromLatin1(mode) == QLatin1String("Stations")) {
                auto *tabs = child<QTabWidget>("StationTabs");
                for (int tab = 0; tab < tabs->count(); ++tab) {
                    tabs->setCurrentIndex(tab);
                    QCoreApplication::processEvents();
                    mnemonicClashes << clashingMnemonics(window.get(), window->menuBar());
                }
                tabs->setCurrentIndex(0);
            }
            QCoreApplication::processEvents();
            mnemonicClashes << clashingMnemonics(window.get(), window->menuBar());
        }
        // Collected only once, after all the views, because collect ignores visibility anyway.
        collect(texts, window.get(), QStringLiteral("window"));

        NewTaskLimits limits;
        NewTaskDialog newTask(*window, dialogs, limits, QDateTime::currentDateTime(), window.get());
        ImportPlaylistDialog import(*window, dialogs, window.get());
        AboutDialog about(QStringLiteral("https://plovet.example/"), shell, window.get());
        // The preferences dialog is the window's own; the other three live on walk's stack and are
        // destroyed when it returns.
        const std::pair<QWidget *, const char *> toWalk[] = {
            {window->preferencesDialog(), "preferences"}, {&newTask, "newtask"}, {&import, "import"}, {&about, "about"}};
        // Each dialog is shown so its buttons count as visible for the mnemonic check, then hidden
        // again.
        for (const auto &[dialog, name] : toWalk) {
            dialog->show();
            QCoreApplication::processEvents();
            collect(texts, dialog, QLatin1String(name));
            mnemonicClashes << clashingMnemonics(dialog);
            dialog->hide();
        }
        // If the Tips and Tricks dialog comes up, its texts and the tip it shows are kept, so the
        // tip can be compared across languages.
        window->mnuHelpTipsAndTricks_Click();
        if (TipsDialog *tips = window->tipsDialog()) {
            collect(texts, tips, QStringLiteral("tips"));
            mnemonicClashes << clashingMnemonics(tips);
            // The result of findChild is used without a check, so the tips dialog must hold a
            // TipText edit.
            tipShown = tips->findChild<QPlainTextEdit *>(QStringLiteral("TipText"))->toPlainText();
            tips->close();
        }

        // A few of the messages: a start with nothing filled in, the
        // question before a recording is left behind.
        window->setStreamAddress(QString());
        // With an empty address the start is refused with a message, and that message text is
        // collected.
        window->btStart_Click();
        // Messages are keyed by their order, from message0.
        for (int i = 0; i < dialogs.messages.size(); ++i)
            add(texts, QStringLiteral("message%1").arg(i), dialogs.messages.at(i).text);
        // Cleared so messages from this walk are not collected again by the next one.
        dialogs.messages.clear();
        window->closingSequence();
        return texts;
    }

    // Overwritten only when the tips dialog opens; otherwise it keeps the previous walk's value.
    QString tipShown;
    QStringList mnemonicClashes;
};

TEST_F(LocalizationTest, NoTextOfAnyViewOrDialogStaysEnglishInGermanOrFrench)
{
    // The English walk runs first; its keys are what each translated walk is compared against.
    const Texts english = walk();
    // More than 300 places shows that collect really reached the window's widgets.
    ASSERT_GT(english.size(), 300u) << "the walk finds the window's texts";
    // Saved now because the next walk overwrites tipShown.
    const QString englishTip = tipShown;

    struct Case {
        QLocale locale;
        QString language;
        QString cancel;    // Qt's own button
        QString getStream; // the address view's start button
    } cases[] = {
        {QLocale(QLocale::German, QLocale::Germany), "de", "Abbrechen", "Stream &aufnehmen!"},
        {QLocale(QLocale::French, QLocale::France), "fr", "Annuler", QString::fromUtf8("En&registrer le flux\u00a0!")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        QLocale::setDefault(c.locale);
        // InstallTranslations returns the language it loaded, which must match the locale that was
        // just set.
        ASSERT_EQ(InstallTranslations(*qApp), c.language) << "the catalogue built into the program";
        const QSet<QString> same = sameInBoth(c.language);
        const Texts translated = walk();

        size_t compared = 0;
        QStringList stillEnglish;
        // Only places found in both walks are compared. A place missing from one walk is skipped
        // here and counted against the 90% check below.
        for (const auto &[where, text] : translated) {
            const auto it = english.find(where);
            if (it == english.end())
                continue;
            ++compared;
            if (it->second == text && !mayStayEnglish(text, same))
                stillEnglish << where + QStringLiteral(": ") + text;
        }
        // Integer arithmetic: with 400 English places, more than 360 must be compared.
        EXPECT_GT(compared, english.size() * 9 / 10) << "both walks see the same controls";
        // Comparing the joined list with "" prints every untranslated place in one failure
        // message.
        EXPECT_EQ(stillEnglish.join(QLatin1Char('\n')).toStdString(), "");
        // The keyboard reaches each control by its own letter.
        EXPECT_EQ(mnemonicClashes.join(QLatin1Char('\n')).toStdString(), "");

        EXPECT_EQ(text("btStart"), c.getStream);
        // A freshly made button box shows Qt's own translation of Cancel.
        EXPECT_EQ(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(), c.cancel);
        // The tip comes from the tips file of the language.
        EXPECT_FALSE(tipShown.isEmpty());
        EXPECT_NE(tipShown, englishTip);
        // Expects the language's own tips file, which walk copied into dir, to be chosen over
        // Tips.ini.
        EXPECT_EQ(LocalizedFilePath(dir.path(), QStringLiteral("Tips.ini")),
                  dir.filePath(QStringLiteral("Tips.%1.ini").arg(c.language)));
        // Removed inside the loop, so the French case starts with no catalogue installed.
        RemoveTranslations(*qApp);
    }
}

// Countries in Find Stations: by their code, in the user's language.
TEST_F(LocalizationTest, CountriesAreNamedInTheUsersLanguage)
{
    struct Case {
        QLocale locale;
        const char *germany;
        const char *spain;
    } cases[] = {
        {QLocale::c(), "Germany", "Spain"},
        {QLocale(QLocale::German, QLocale::Germany), "Deutschland", "Spanien"},
        {QLocale(QLocale::French, QLocale::France), "Allemagne", "Espagne"},
    };
    for (const Case &c : cases) {
        QLocale::setDefault(c.locale);
        // The returned language is not checked here. Under the C locale the names are expected to
        // stay English.
        InstallTranslations(*qApp);
        SCOPED_TRACE(c.germany);
        EXPECT_EQ(LocalizedCountryName(QStringLiteral("DE")), QString::fromUtf8(c.germany));
        // Upper- and lower-case codes give the same name, and the unknown code "ZZ" gives an empty
        // string.
        EXPECT_EQ(LocalizedCountryName(QStringLiteral("de")), QString::fromUtf8(c.germany));
        EXPECT_EQ(LocalizedCountryName(QStringLiteral("es")), QString::fromUtf8(c.spain));
        EXPECT_EQ(LocalizedCountryName(QStringLiteral("ZZ")), QString());
        RemoveTranslations(*qApp);
    }
}

// The English plural forms are kept by hand: each must name a plural text
// the code still has, under the class that says it (the German catalogue,
// refreshed from the code, lists them all), or English says "1 times".
TEST(EnglishPluralsTest, EveryPluralTextOfTheCodeHasItsEnglishForms)
{
    // Collects "context | source" for each message marked numerus="yes". The context is the most
    // recent <name>, which is the class name.
    const auto pluralTexts = [](const QString &file) {
        QFile ts(file);
        EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << file.toStdString();
        QSet<QString> found;
        QXmlStreamReader xml(&ts);
        QString context;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")
                       && xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")) {
                // readNextStartElement walks only the children of this message. Anything that is
                // not <source> is skipped whole, so plural forms are not read as sources.
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("source"))
                        found.insert(context + QLatin1String(" | ") + xml.readElementText());
                    else
                        xml.skipCurrentElement();
                }
            }
        }
        return found;
    };
    const QSet<QString> code = pluralTexts(QStringLiteral(TRANSLATIONS_DIR "/plovet_de.ts"));
    const QSet<QString> english = pluralTexts(QStringLiteral(TRANSLATIONS_DIR "/plurals_en.ts"));
    ASSERT_FALSE(code.isEmpty());
    // Two set differences: plural texts in the German catalogue but with no English forms are
    // missing; English forms for texts no longer in the catalogue are stale.
    QStringList missing = QSet<QString>(code).subtract(english).values();
    QStringList stale = QSet<QString>(english).subtract(code).values();
    // Sorted so the failure output is the same from run to run.
    missing.sort();
    stale.sort();
    EXPECT_EQ(missing.join(QLatin1Char('\n')).toStdString(), "") << "plural texts without English forms";
    EXPECT_EQ(stale.join(QLatin1Char('\n')).toStdString(), "") << "English forms of texts the code no longer has";
}

} // namespace
