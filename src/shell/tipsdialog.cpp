/*
 * Draws a random tip from the tips file and runs the dialog that shows it. TipCount turns the
 * file's Count into a bounded whole number. TipNumber maps a random fraction onto a tip number,
 * and TipText reads that Tip entry or falls back to a re-install message. The dialog reads the
 * tips file afresh for each tip and loads the Show at startup setting on opening; done() writes it
 * back however the window closes.
 */
#include "tipsdialog.h"

#include "artwork.h"
#include "headerband.h"
#include "inifile.h"
#include "number.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "themecolors.h"
#include "translations.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QVBoxLayout>
#include <cmath>

namespace plovet {

namespace {

double roundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode sends halves to even
}

} // namespace

int TipCount(const QString &text)
{
    const auto n = parseNumber(text);
    if (!n)
        return 0;
    // For example "2.5" gives 2, "3.5" gives 4, and "40000" lies outside the 16-bit range and
    // gives 0.
    const double rounded = roundHalfEven(*n);
    if (rounded < -32768 || rounded > 32767)
        return 0;
    return static_cast<int>(rounded);
}

int TipNumber(int count, double r)
{
    // With Count 10, r 0.25 gives 2.5 and rounds to 2, while r 0.97 gives 9.7 and rounds to 10, so
    // the last tip can be drawn.
    const float product = static_cast<float>(count) * static_cast<float>(r);
    int n = static_cast<int>(std::nearbyint(product));
    // A product below one half, such as Count 10 with r 0.04, rounds to 0 and becomes tip 1; a
    // Count of 0 always yields 1.
    if (n == 0)
        n = 1;
    return n;
}

QString TipText(const IniFile &tips, double r)
{
    const int count = TipCount(tips.value(QStringLiteral("Tips"), QStringLiteral("Count"), QStringLiteral("0")));
    const int n = TipNumber(count, r);
    const QString text = tips.value(QStringLiteral("Tips"), QStringLiteral("Tip%1").arg(n), QString());
    // A missing or empty entry, for instance when Count names more tips than the file holds, gives
    // the re-install text.
    if (text.isEmpty())
        return QCoreApplication::translate("plovet::TipsDialog", "Unable to load Tips File!\nPlease, re-install Plovet.");
    return text;
}

QString tipsFilePath(const QString &programFolder)
{
    return LocalizedFilePath(programFolder, QStringLiteral("Tips.ini"));
}

TipsDialog::TipsDialog(const QString &programFolder, const QString &dataFolder, QWidget *owner,
                       std::function<double()> random)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_programFolder(programFolder),
      m_dataFolder(dataFolder),
      m_random(random ? std::move(random) : [] { return QRandomGenerator::global()->generateDouble(); })
{
    setObjectName(QStringLiteral("frmTips"));
    setWindowTitle(tr("Plovet - Tips and Tricks"));
    setFont(programFont());

    auto *header = new HeaderBand(artwork::picture(artwork::Picture::Tips, 40), tr("Tips and Tricks"),
                                  tr("Did you know that..."), this);

    m_tipText = new QPlainTextEdit(this);
    m_tipText->setObjectName(QStringLiteral("TipText"));
    m_tipText->setAccessibleName(tr("Tip"));
    m_tipText->setReadOnly(true);
    m_tipText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    useThemeColor(m_tipText, ThemeColor::Heading, QPalette::Text);
    m_tipText->setMinimumSize(420, 120);

    m_showAtStartup = new QCheckBox(tr("&Show at startup"), this);
    m_showAtStartup->setObjectName(QStringLiteral("ShowAtStartup"));
    m_next = new QPushButton(tr("&Next"), this);
    m_next->setObjectName(QStringLiteral("NextTipButton"));
    m_next->setAutoDefault(false);
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_showAtStartup);
    buttons->addStretch();
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->addWidget(m_tipText, 1);
    body->addLayout(buttons);

    placeUnderHeader(this, header, body);

    connect(m_next, &QPushButton::clicked, this, &TipsDialog::showNextTip);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    m_showAtStartup->setChecked(LoadTipsSetting(IniFile(settingsFilePath(m_dataFolder))));
    showNextTip();

    adjustSize();
    // Centres the dialog on its screen's available area; without a screen it stays where Qt placed
    // it.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TipsDialog::tipText() const
{
    return m_tipText->toPlainText();
}

void TipsDialog::showNextTip()
{
    // The file is read on every Next, so nothing from it is kept between draws.
    m_tipText->setPlainText(TipText(IniFile(tipsFilePath(m_programFolder)), m_random()));
}

void TipsDialog::done(int result)
{
    // The settings file is read again here, so the tips choice is written into its current
    // contents.
    IniFile settings(settingsFilePath(m_dataFolder));
    SaveTipsSetting(settings, m_showAtStartup->isChecked());
    settings.save();
    QDialog::done(result);
}

} // namespace plovet
