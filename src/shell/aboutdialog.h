#pragma once
// The about box: version, copyright and a link to the product's web page.

#include <QDialog>

class QLabel;
class QPushButton;

namespace plovet {

class ShellServices;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString &productWebPage, ShellServices &shell, QWidget *owner = nullptr);

    // The click on the link: opens the product's web page.
    void LinkLabel2_Click();

private:
    QString m_webPage;
    ShellServices &m_shell;
};

} // namespace plovet
