#pragma once
// The place the window's views share. It asks for room enough to show the
// largest view whole; only where the screen cannot give that (a small screen
// at a large scale) does it ask for less and let the views scroll, so that
// the window still fits with its title bar on the screen.

#include <QList>
#include <QScrollArea>

namespace plovet {

class ViewArea : public QScrollArea {
public:
    explicit ViewArea(QWidget *parent = nullptr);

    // The widget the views are laid out on.
    QWidget *views() const { return widget(); }
    // A view, in the place all views share, shown by its mode's name.
    void addView(const QString &mode, QWidget *view);
    void showView(const QString &mode);
    QString currentView() const; // empty when none shows
    QList<QWidget *> allViews() const;

    // The room the largest view needs, less `shortfall` the screen lacks:
    // that much of the views scrolls.
    void setRoom(QSize needed, QSize shortfall = QSize(0, 0));

    // Makes `window` (whose central widget holds this area) as small as
    // its largest view allows, or fitted to its screen where that is
    // smaller: the views then scroll by what the screen lacks.
    void fitWindow(QWidget &window, const QList<QWidget *> &views);

    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

private:
    QList<std::pair<QString, QWidget *>> m_views;
};

// The part of the screen a window may take on `window`'s screen: the
// desktop's free area less the window's frame (the title bar, which must
// stay on the screen). Empty when the window has no screen yet.
QSize RoomOnScreen(const QWidget *window);

} // namespace plovet
