/*
 * Shared look helpers. programFont and noteFont use a family looked up once: Verdana when
 * installed, matched without regard to case, else the application font's family. makeSectionTitle,
 * makeFixedDialog and placeUnderHeader dress labels and dialogs. HeaderBand builds the top band: a
 * picture, a bold title over a subtitle, and a sunken rule across the full width.
 */
#include "headerband.h"

#include "themecolors.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plovet {

namespace {

QString programFontFamily()
{
    // The family is chosen at first use and kept for the program's run; fonts installed later are
    // not seen.
    static const QString family = [] {
        const QString verdana = QStringLiteral("Verdana");
        for (const QString &f : QFontDatabase::families()) {
            // Returns the database's own spelling of the name, not "Verdana" as written here.
            if (f.compare(verdana, Qt::CaseInsensitive) == 0)
                return f;
        }
        return QApplication::font().family();
    }();
    return family;
}

} // namespace

QFont programFont()
{
    QFont f(programFontFamily());
    f.setPointSizeF(9.75);
    return f;
}

QFont noteFont()
{
    QFont f(programFontFamily());
    f.setPointSizeF(8.25);
    return f;
}

QLabel *makeSectionTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    useThemeColor(label, ThemeColor::Heading);
    return label;
}

void makeFixedDialog(QWidget *dialog)
{
    // These flags replace all of the window's flags, which leaves out the minimise and maximise
    // buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Only a layout set before this call is fixed in size; a layout given to the dialog later is
    // not.
    if (dialog->layout())
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void placeUnderHeader(QWidget *dialog, HeaderBand *header, QLayout *body)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body);
    // SetFixedSize keeps the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

HeaderBand::HeaderBand(const QPixmap &picture, const QString &title, const QString &subtitle,
                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderBackground"));
    // The band stands out as a text field does: the palette's Base and Text,
    // white and black on a light desktop, its own colours on a dark one.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setForegroundRole(QPalette::Text);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("HeaderImage"));
    useReadablePicture(image, picture, QPalette::Base);

    auto *text = new QLabel(title, this);
    text->setObjectName(QStringLiteral("HeaderText"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);

    auto *subText = new QLabel(subtitle, this);
    subText->setObjectName(QStringLiteral("HeaderSubText"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // The stretches above and below centre the two text lines against the picture's height.
    texts->addStretch();
    texts->addWidget(text);
    texts->addWidget(subText);
    texts->addStretch();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(image);
    row->addSpacing(8);
    // Stretch 1 gives the spare width to the texts, so the picture keeps its own size.
    row->addLayout(texts, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *outer = new QVBoxLayout(this);
    // Zero margins let the rule span the band's full width.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(row);
    outer->addWidget(line);
}

} // namespace plovet
