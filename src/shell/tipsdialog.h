#pragma once
// The tips window: one tip at a time drawn at random from "Tips.ini", and
// the "&Show at startup" choice, stored when the window closes.

#include <QDialog>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace plovet {

class IniFile;

// The tips file's "Count" as a 16-bit whole number: a fraction rounds to the
// nearest (half to even); no number, or one out of range, is 0.
int TipCount(const QString &text);

// The tip drawn for a random r in [0, 1): Count x r in single precision,
// rounded half to even, and 1 in place of 0.
int TipNumber(int count, double r);

// The text of the drawn tip, or the "re-install" text when there is none.
QString TipText(const IniFile &tips, double r);

QString tipsFilePath(const QString &programFolder);

class TipsDialog : public QDialog {
    Q_OBJECT
public:
    // `random` gives numbers in [0, 1); tests pin it.
    TipsDialog(const QString &programFolder, const QString &dataFolder, QWidget *owner = nullptr,
               std::function<double()> random = {});

    QString tipText() const;
    QCheckBox *showAtStartupBox() const { return m_showAtStartup; }

public slots:
    void showNextTip();
    void done(int result) override;

private:
    QString m_programFolder;
    QString m_dataFolder;
    std::function<double()> m_random;
    QPlainTextEdit *m_tipText;
    QCheckBox *m_showAtStartup;
    QPushButton *m_next;
    QPushButton *m_close;
};

} // namespace plovet
