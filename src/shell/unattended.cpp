#include "unattended.h"

#include "outputfile.h"

namespace plovet {

Answer UnattendedDialogs::message(const QString &text, MessageIcon icon, MessageButtons buttons,
                                  const QString &caption)
{
    if (!m_unattended)
        return m_interactive.message(text, icon, buttons, caption);
    if (m_report)
        m_report(text, icon);
    switch (buttons) {
    case MessageButtons::Ok:
        return Answer::Ok;
    case MessageButtons::YesNo:
        return Answer::No;
    case MessageButtons::OkCancel:
        break;
    }
    return Answer::Cancel;
}

QString UnusedOutputPath(const QString &path, const QDateTime &when)
{
    if (!OutputFileExists(path))
        return path;
    const QString dated = DatedFileName(path, when);
    if (!OutputFileExists(dated))
        return dated;
    const QString name = GetFileNameFromPath(dated);
    const QString folder = dated.left(dated.size() - name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int n = 2;; ++n) {
        const QString candidate = folder + base + QStringLiteral(" (%1)").arg(n) + extension;
        if (!OutputFileExists(candidate))
            return candidate;
    }
}

QString OneLine(const QString &text)
{
    return text.simplified();
}

} // namespace plovet
