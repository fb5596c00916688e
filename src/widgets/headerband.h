#pragma once
// The look the programs' windows share: the font, the white header band with
// a picture, a bold title, a one-line subtitle and a separating line, and the
// fixed dialog border.

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QLayout;

namespace plovet {

// Verdana 9.75 pt where it is installed, else the desktop's font at that size.
QFont programFont();
// A smaller note font (8.25 pt) of the same family.
QFont noteFont();

// Bold section titles of the views: dark blue on a light window, the
// desktop's link colour on a dark one.
QLabel *makeSectionTitle(const QString &text, QWidget *parent);

// Fixed single border without minimise and maximise buttons, as all the
// programs' dialogs have.
void makeFixedDialog(QWidget *dialog);

class HeaderBand;
// Lays a dialog out as the header band across the top and `body` under it,
// at a fixed size.
void placeUnderHeader(QWidget *dialog, HeaderBand *header, QLayout *body);

class HeaderBand : public QWidget {
    Q_OBJECT
public:
    // The picture is shown at its own size.
    HeaderBand(const QPixmap &picture, const QString &title, const QString &subtitle,
               QWidget *parent = nullptr);
};

} // namespace plovet
