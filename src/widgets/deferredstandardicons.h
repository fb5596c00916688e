#pragma once
// The desktop's own style, with its standard icons made when they are first
// drawn rather than when they are asked for. Qt's widgets ask for some at
// construction (the menu bar's and tool bar's overflow arrows) that are seen
// only when the window is too narrow; making one reads picture files through
// every image format plugin Qt has, which then stay loaded for nothing.

#include <QProxyStyle>

namespace plovet {

class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps `base` (taken over), or without one the style the application
    // would have used (a -style argument or QT_STYLE_OVERRIDE included).
    explicit DeferredIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace plovet
