#pragma once
// The preferences dialog: shows and edits the Preferences. It is created once,
// hidden, and only ever hidden again after use; the values reach the
// settings file when the program ends.

#include <QDialog>
#include <memory>

class QTabWidget;

namespace Ui {
class PreferencesBody;
}

namespace plovet {

class Dialogs;
class Preferences;

// Keeps a window above others, or lets it go back among them.
void SetAlwaysOnTop(QWidget *window, bool onTop);

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    PreferencesDialog(Preferences &preferences, Dialogs &dialogs, QWidget *owner = nullptr);
    ~PreferencesDialog() override;

    // Opens the dialog modally without blocking: on top when the preference
    // says so, at the tab shown last.
    void open() override;

    // "..." beside the folder: the folder browser.
    void ChooseLocationForOutputFiles_Click();
    // "&Close", Esc and the close box: hides the dialog unless per-song files
    // are on and the folder does not exist.
    void CloseButton_Click();

    QTabWidget *tabs() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void showValues();

    Preferences &m_preferences;
    Dialogs &m_dialogs;
    // The layout, from preferencesdialog.ui; the members are named as the
    // controls' object names.
    std::unique_ptr<Ui::PreferencesBody> m_ui;
};

} // namespace plovet
