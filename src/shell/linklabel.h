#pragma once
// A label shown as a link (the desktop's link colour, underlined, hand
// cursor) that reports clicks. A text too long for it ends in "…".

#include "elidedlabel.h"

namespace plovet {

class LinkLabel : public ElidedLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace plovet
