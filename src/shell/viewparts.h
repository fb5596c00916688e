#pragma once
// The pieces the window's views are made of: a view's frame, a section head
// (picture, title, description) and a label for a server's value.

#include "artwork.h"

#include <QString>

class QFrame;
class QLabel;
class QLayout;
class QWidget;

namespace plovet {

QFrame *makeView(const QString &name, QWidget *parent);
// A section head: picture, dark blue bold title and a one-line description.
QLayout *makeSection(artwork::Picture picture, const QString &title, const QString &description, QWidget *parent);
// Shown as it is (never as markup), ending in "…" after `lines` lines.
QLabel *makeValueLabel(const QString &name, QWidget *parent, int lines = 1);

} // namespace plovet
