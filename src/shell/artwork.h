#pragma once
// The program's pictures: the program icon, the toolbar buttons, the section
// pictures of the views and the four quality indicator pictures. They are SVG
// files in resources/artwork, drawn at build time at the sizes the window
// shows (drawnPicture()).

#include <QIcon>
#include <QPixmap>

namespace plovet::artwork {

enum class Picture {
    GetStream,
    Stations,
    Scheduler,
    Settings,
    Help,
    Exit,
    StreamAddress,
    OutputLocation,
    AdditionalSettings,
    StreamInformation,
    FileInformation,
    Preferences,
    Tips,
    About,
};

QIcon programIcon();
QPixmap picture(Picture which, int size);
QIcon icon(Picture which);

// Pictures for the quality classes 0 (unknown) to 3 (high).
QPixmap qualityPicture(int level);

} // namespace plovet::artwork
