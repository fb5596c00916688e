#include "viewparts.h"

#include "elidedlabel.h"
#include "headerband.h"
#include "themecolors.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace plovet {

QFrame *makeView(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// A section head: picture, dark blue bold title and a one-line description.
QLayout *makeSection(artwork::Picture picture, const QString &title, const QString &description,
                     QWidget *parent)
{
    auto *image = new QLabel(parent);
    useReadablePicture(image, artwork::picture(picture, 32));
    image->setFixedSize(36, 36);
    auto *titleLabel = makeSectionTitle(title, parent);
    auto *descriptionLabel = new QLabel(description, parent);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return row;
}

QLabel *makeValueLabel(const QString &name, QWidget *parent, int lines)
{
    // The texts come from the server: shown as they are, never as markup
    // that could load local files; a long one ends in "…" at a fixed height.
    auto *label = new ElidedLabel(QCoreApplication::translate("plovet::RecordingView", "[Unknown]"), parent, lines);
    label->setObjectName(name);
    // Long station names and titles must not widen the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setMinimumWidth(200);
    return label;
}

} // namespace plovet
