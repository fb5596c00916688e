#pragma once
// A view of the main window whose contents are made when it is first shown,
// or first asked for by code: most runs never open it, and widgets that are
// never shown would cost memory all the same. Until then the page is an
// empty frame that asks for no room; the window fits itself again once the
// contents are there (built()).

#include <QFrame>

namespace plovet {

class LazyPage : public QFrame {
    Q_OBJECT
public:
    // `name` is the view's object name.
    LazyPage(const QString &name, QWidget *parent);

    bool isBuilt() const { return m_built; }
    // Makes the contents now, unless they are there already.
    void build();

    // The contents are made before the page first shows.
    void setVisible(bool visible) override;

signals:
    // The contents have just been made (once in the page's life): what
    // talks to them may be connected now.
    void built();

protected:
    virtual void buildContents() = 0;

private:
    bool m_built = false;
};

} // namespace plovet
