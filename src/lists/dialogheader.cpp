/*
 * Builds the dialogs' header: a white band with a 32×32 picture beside a bold title over a
 * subtitle, with a sunken horizontal line under it, stacked without margins or spacing.
 * makeFixedDialog gives a dialog fixed-size window flags and locks its layout to its size hint.
 */
#include "dialogheader.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plovet {

DialogHeader::DialogHeader(const QIcon &picture, const QString &title, const QString &subtitle,
                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HeaderBackground"));

    auto *band = new QWidget(this);
    // The band fills itself with a fixed white window colour and black text, so it looks the same
    // whatever palette the style or theme sets.
    band->setAutoFillBackground(true);
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    band->setPalette(pal);

    auto *image = new QLabel(band);
    image->setObjectName(QStringLiteral("HeaderImage"));
    image->setPixmap(picture.pixmap(32, 32));

    auto *text = new QLabel(title, band);
    text->setObjectName(QStringLiteral("HeaderText"));
    QFont bold = text->font();
    bold.setBold(true);
    text->setFont(bold);

    auto *subText = new QLabel(subtitle, band);
    subText->setObjectName(QStringLiteral("HeaderSubText"));

    auto *texts = new QVBoxLayout;
    texts->addWidget(text);
    texts->addWidget(subText);

    auto *bandLayout = new QHBoxLayout(band);
    bandLayout->addWidget(image);
    bandLayout->addLayout(texts, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(line);
}

void makeFixedDialog(QWidget *dialog)
{
    // Listing only these hints is what leaves out the minimise and maximise buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Only a dialog that already has a layout gets its size fixed, so this is called after the
    // dialog's layout is set.
    if (dialog->layout())
        dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace plovet
