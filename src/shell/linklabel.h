#pragma once
// A label shown as a link (blue, underlined, hand cursor) that reports clicks.

#include <QLabel>

namespace plovet {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text = QString(), QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace plovet
