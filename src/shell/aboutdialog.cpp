#include "aboutdialog.h"

#include "artwork.h"
#include "headerband.h"
#include "linklabel.h"
#include "shellservices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace plovet {

AboutDialog::AboutDialog(const QString &productWebPage, ShellServices &shell, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_webPage(productWebPage),
      m_shell(shell)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Plovet"));
    // Set before the labels are made so that they inherit it; the bold copy below then keeps its
    // family and size.
    setFont(programFont());

    auto *header = new HeaderBand(artwork::picture(artwork::Picture::About, 40), QStringLiteral("Plovet"),
                                  tr("View Program Information..."), this);

    auto *version = new QLabel(tr("Plovet v2.0"), this);
    version->setObjectName(QStringLiteral("VersionLabel"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    auto *copyright = new QLabel(tr("Copyright © the Plovet developers. Free to use and share."),
                                 this);
    copyright->setObjectName(QStringLiteral("CopyrightLabel"));

    auto *description = new QLabel(
        tr("Records internet radio streams (SHOUTcast and compatible) to MP3 files."), this);
    description->setWordWrap(true);

    auto *link = new LinkLabel(productWebPage, this);
    link->setObjectName(QStringLiteral("LinkLabel2"));
    connect(link, &LinkLabel::clicked, this, &AboutDialog::LinkLabel2_Click);
    // A hidden widget takes no room in the layout, so without a page the body closes up around it.
    link->setVisible(!productWebPage.isEmpty());

    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    // HelpMenu shows this dialog with WA_DeleteOnClose, so Close both hides and deletes it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 14, 16, 12);
    body->setSpacing(6);
    body->addWidget(version);
    body->addWidget(copyright);
    body->addWidget(description);
    body->addWidget(link);
    body->addSpacing(8);
    body->addLayout(buttons);

    placeUnderHeader(this, header, body);
}

void AboutDialog::LinkLabel2_Click()
{
    // The answer is dropped: a page that cannot be opened shows nothing here, unlike HelpMenu's
    // OpenOrTell.
    m_shell.openWithDefaultHandler(m_webPage);
}

} // namespace plovet
