#pragma once
// The white band across the top of the dialogs: a picture, a bold title, a
// one-line subtitle and a separating line under it.

#include <QIcon>
#include <QWidget>

namespace plovet {

class DialogHeader : public QWidget {
    Q_OBJECT
public:
    DialogHeader(const QIcon &picture, const QString &title, const QString &subtitle,
                 QWidget *parent = nullptr);
};

// Fixed single border without minimise and maximise buttons, as all the
// programs' dialogs have.
void makeFixedDialog(QWidget *dialog);

} // namespace plovet
