#include "lazypage.h"

namespace plovet {

LazyPage::LazyPage(const QString &name, QWidget *parent) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

void LazyPage::build()
{
    if (m_built)
        return;
    // Marked first: the contents' makers may ask for the page's parts.
    m_built = true;
    buildContents();
    emit built();
}

void LazyPage::setVisible(bool visible)
{
    if (visible)
        build();
    QFrame::setVisible(visible);
}

} // namespace plovet
