#pragma once
// A label for texts of unknown length (server texts, file names): it keeps
// its height whatever the text, wraps at word boundaries onto at most a
// given number of lines and ends a text that does not fit with "…". text()
// stays the full text; without a tooltip of its own, a cut text shows in
// full as the tooltip.

#include <QLabel>

namespace plovet {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString &text = QString(), QWidget *parent = nullptr, int maxLines = 1);

    // The lines as they are drawn at the label's present width.
    QStringList shownLines() const;
    bool isElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QStringList layoutLines(int width) const;
    int linesHeight() const;

    int m_maxLines;
};

} // namespace plovet
