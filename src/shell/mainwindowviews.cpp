// Building the main window's widgets: views, menus, toolbar and status bar.

#include "artwork.h"
#include "elidedlabel.h"
#include "headerband.h"
#include "limitchooser.h"
#include "listencontrols.h"
#include "linklabel.h"
#include "mainwindow.h"
#include "shellservices.h"
#include "stationbrowser.h"
#include "stationsearchview.h"
#include "themecolors.h"

#include <QCoreApplication>
#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace plovet {

namespace {

QFrame *makeView(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

// A section head: picture, dark blue bold title and a one-line description.
QLayout *makeSection(artwork::Picture picture, const QString &title, const QString &description,
                     QWidget *parent)
{
    auto *image = new QLabel(parent);
    useReadablePicture(image, artwork::picture(picture, 32));
    image->setFixedSize(36, 36);
    auto *titleLabel = makeSectionTitle(title, parent);
    auto *descriptionLabel = new QLabel(description, parent);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(titleLabel);
    texts->addWidget(descriptionLabel);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(image, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    return row;
}

QLabel *makeValueLabel(const QString &name, QWidget *parent, int lines = 1)
{
    // The texts come from the server: shown as they are, never as markup
    // that could load local files; a long one ends in "…" at a fixed height.
    auto *label = new ElidedLabel(QCoreApplication::translate("plovet::MainWindow", "[Unknown]"), parent, lines);
    label->setObjectName(name);
    // Long station names and titles must not widen the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setMinimumWidth(200);
    return label;
}

QAction *makeAction(QObject *parent, const QString &name, const QString &text,
                    const QKeySequence &shortcut = QKeySequence())
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

QFrame *MainWindow::buildAddressView()
{
    QFrame *view = makeView(QStringLiteral("GetStream_1"), m_viewArea->views());

    m_txtStream = new QLineEdit(view);
    m_txtStream->setObjectName(QStringLiteral("txtStream"));
    // The sections' headings stand above the fields as pictures and text,
    // not as labels a screen reader pairs with them: the fields name
    // themselves.
    m_txtStream->setAccessibleName(tr("Stream Address"));
    m_txtStream->installEventFilter(this);

    m_txtSave = new QLineEdit(view);
    m_txtSave->setObjectName(QStringLiteral("txtSave"));
    m_txtSave->setAccessibleName(tr("Output Location"));
    m_btSave = new QPushButton(QStringLiteral("..."), view);
    m_btSave->setObjectName(QStringLiteral("btSave"));
    m_btSave->setToolTip(tr("Select Output Location"));
    m_btSave->setAccessibleName(tr("Select Output Location"));
    m_btSave->setFixedWidth(m_btSave->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 18);

    m_limitChooser = new LimitChooser(m_dialogs,
                                      {tr("(?) &Minutes"), tr("(?) Mega&bytes"),
                                       tr("&Never Stop")},
                                      LimitChooser::Asking::AfterEverySelection, view);
    m_limitChooser->layout()->setSpacing(m_limitChooser->layout()->spacing() + 12);

    m_btStart = new QPushButton(tr("&Get Stream!"), view);
    m_btStart->setObjectName(QStringLiteral("btStart"));
    m_btStart->setDefault(true);
    // Enter in either field presses the default button, as in a dialog.
    for (QLineEdit *field : {m_txtStream, m_txtSave})
        connect(field, &QLineEdit::returnPressed, this, &MainWindow::fieldReturnPressed);

    auto *saveRow = new QHBoxLayout;
    saveRow->addWidget(m_txtSave, 1);
    saveRow->addWidget(m_btSave);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btStart);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(makeSection(artwork::Picture::StreamAddress, tr("Stream Address"),
                                  tr("Please, enter a stream address..."), view));
    layout->addWidget(m_txtStream);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::OutputLocation, tr("Output Location"),
                                  tr("Please, enter a path for your output file(s)..."), view));
    layout->addLayout(saveRow);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::AdditionalSettings, tr("Additional Settings"),
                                  tr("When would you like to stop recording? After..."), view));
    layout->addWidget(m_limitChooser);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_btSave, &QPushButton::clicked, this, &MainWindow::btSave_Click);
    connect(m_btStart, &QPushButton::clicked, this, &MainWindow::btStart_Click);
    return view;
}

QFrame *MainWindow::buildRecordingView()
{
    QFrame *view = makeView(QStringLiteral("GetStream_2"), m_viewArea->views());

    m_lbStream = new LinkLabel(tr("[Unknown]"), view);
    m_lbStream->setObjectName(QStringLiteral("lbStream"));
    m_lbStream->setTextFormat(Qt::PlainText);
    m_lbStream->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_lbStream->setMinimumWidth(200);
    // A title wraps onto a second line and no further.
    m_lbSong = makeValueLabel(QStringLiteral("lbSong"), view, 2);
    m_lbGenre = makeValueLabel(QStringLiteral("lbGenre"), view);
    m_lbBitrate = new QLabel(tr("[Unknown]"), view);
    m_lbBitrate->setObjectName(QStringLiteral("lbBitrate"));
    m_lbBitrate->setTextFormat(Qt::PlainText);
    m_qualityIndicator = new QLabel(view);
    m_qualityIndicator->setObjectName(QStringLiteral("QualityIndicator"));
    m_qualityIndicator->setToolTip(tr("Quality Indicator: Unknown"));
    m_qualityIndicator->setFixedSize(artwork::qualityPicture(0).size());
    m_label7 = new QLabel(tr("[No Previous Song]"), view);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setTextFormat(Qt::PlainText);
    m_label7->setVisible(false);
    m_lbLocation = makeValueLabel(QStringLiteral("lbLocation"), view);
    m_lbStore = new QLabel(tr("0 KB / 0:00:00 minutes."), view);
    m_lbStore->setObjectName(QStringLiteral("lbStore"));
    m_lbStore->setTextFormat(Qt::PlainText);

    m_listenNow = new QPushButton(tr("&Listen!"), view);
    m_listenNow->setObjectName(QStringLiteral("ListenNowButton"));
    m_btStop = new QPushButton(tr("&Cancel"), view);
    m_btStop->setObjectName(QStringLiteral("btStop"));

    auto *bitrateRow = new QHBoxLayout;
    bitrateRow->setSpacing(10);
    bitrateRow->addWidget(m_lbBitrate);
    bitrateRow->addWidget(m_qualityIndicator);
    bitrateRow->addStretch();

    auto *info = new QGridLayout;
    info->setHorizontalSpacing(10);
    info->setColumnMinimumWidth(0, 90);
    info->setColumnStretch(1, 1);
    info->addWidget(new QLabel(tr("Station:"), view), 0, 0);
    info->addWidget(m_lbStream, 0, 1);
    info->addWidget(new QLabel(tr("Songname:"), view), 1, 0, Qt::AlignTop);
    info->addWidget(m_lbSong, 1, 1);
    info->addWidget(new QLabel(tr("Genre:"), view), 2, 0);
    info->addWidget(m_lbGenre, 2, 1);
    info->addWidget(new QLabel(tr("Bitrate:"), view), 3, 0);
    info->addLayout(bitrateRow, 3, 1);

    auto *file = new QGridLayout;
    file->setHorizontalSpacing(10);
    file->setColumnMinimumWidth(0, 90);
    file->setColumnStretch(1, 1);
    file->addWidget(new QLabel(tr("Filename:"), view), 0, 0);
    file->addWidget(m_lbLocation, 0, 1);
    file->addWidget(new QLabel(tr("Data Stored: "), view), 1, 0);
    file->addWidget(m_lbStore, 1, 1);

    auto *buttons = new QHBoxLayout;
    m_listenControls = new ListenControls(m_recorder, view);
    buttons->addWidget(m_listenControls);
    buttons->addStretch();
    buttons->addWidget(m_listenNow);
    buttons->addWidget(m_btStop);

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(makeSection(artwork::Picture::StreamInformation, tr("Stream Information"),
                                  tr("View information about this stream..."), view));
    layout->addLayout(info);
    layout->addSpacing(8);
    layout->addLayout(makeSection(artwork::Picture::FileInformation, tr("File Information"),
                                  tr("View information about your output file..."), view));
    layout->addLayout(file);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_lbStream, &LinkLabel::clicked, this, &MainWindow::lbStream_Click);
    connect(m_listenNow, &QPushButton::clicked, this, &MainWindow::ListenNowButton_Click);
    connect(m_btStop, &QPushButton::clicked, this, &MainWindow::btStop_Click);
    return view;
}

QFrame *MainWindow::buildStationsView()
{
    QFrame *view = makeView(QStringLiteral("Stations"), m_viewArea->views());
    m_stationTabs = new QTabWidget(view);
    m_stationTabs->setObjectName(QStringLiteral("StationTabs"));

    // The station search comes first; it asks the directory only once shown.
    m_stationSearch = new StationSearchView;
    m_stationTabs->addTab(m_stationSearch, tr("Find Stations"));

    auto *favorites = new QWidget;
    favorites->setObjectName(QStringLiteral("FavoritesTab"));
    m_favoritesLayout = new QVBoxLayout(favorites);
    auto *placeholder = new QLabel(tr("View or modify your favorites in the list below..."), favorites);
    placeholder->setObjectName(QStringLiteral("FavoritesPlaceholder"));
    placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_favoritesPlaceholder = placeholder;
    m_favoritesLayout->addWidget(placeholder, 1);
    m_stationTabs->addTab(favorites, tr("Favorites"));

    m_stationBrowser = new StationBrowser(m_env.programFolder);
    m_stationTabs->addTab(m_stationBrowser, tr("Online Stations"));
    connect(m_stationBrowser, &StationBrowser::openInBrowserRequested, this,
            [this](const QString &address) { m_shell.openWithDefaultHandler(address); });

    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_stationTabs);

    connect(m_stationTabs, &QTabWidget::currentChanged, this, &MainWindow::StationTabs_Click);
    return view;
}

QFrame *MainWindow::buildSchedulerView()
{
    QFrame *view = makeView(QStringLiteral("Scheduler"), m_viewArea->views());
    m_schedulerLayout = new QVBoxLayout(view);
    m_schedulerLayout->setContentsMargins(12, 10, 12, 10);
    auto *placeholder = new QLabel(tr("View, create, or modify your scheduled tasks below..."), view);
    placeholder->setObjectName(QStringLiteral("SchedulerPlaceholder"));
    placeholder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_schedulerPlaceholder = placeholder;
    m_schedulerLayout->addWidget(placeholder, 1);
    return view;
}

void MainWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    m_mnuFileGetStream = makeAction(this, QStringLiteral("mnuFileGetStream"), tr("&Get Stream"),
                                    QKeySequence(Qt::CTRL | Qt::Key_G));
    m_mnuFileImportPlaylist = makeAction(this, QStringLiteral("mnuFileImportPlaylist"),
                                         tr("&Import PlayList"), QKeySequence(Qt::CTRL | Qt::Key_I));
    m_mnuFileExit = makeAction(this, QStringLiteral("mnuFileExit"), tr("&Exit"));
    file->addAction(m_mnuFileGetStream);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator1"));
    file->addAction(m_mnuFileImportPlaylist);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSeparator2"));
    file->addAction(m_mnuFileExit);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    m_mnuEditAddToFavorites = makeAction(this, QStringLiteral("mnuEditAddToFavorites"),
                                         tr("&Add to Favorites"), QKeySequence(Qt::CTRL | Qt::Key_D));
    m_mnuEditStations = makeAction(this, QStringLiteral("mnuEditStations"), tr("&Stations"),
                                   QKeySequence(Qt::CTRL | Qt::Key_B));
    m_mnuEditScheduledTasks = makeAction(this, QStringLiteral("mnuEditScheduledTasks"),
                                         tr("Scheduled &Tasks"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_mnuEditPreferences = makeAction(this, QStringLiteral("mnuEditPreferences"), tr("&Preferences"));
    edit->addAction(m_mnuEditAddToFavorites);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator1"));
    edit->addAction(m_mnuEditStations);
    edit->addAction(m_mnuEditScheduledTasks);
    edit->addSeparator()->setObjectName(QStringLiteral("mnuEditSeparator2"));
    edit->addAction(m_mnuEditPreferences);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    m_mnuHelpIndex = makeAction(this, QStringLiteral("mnuHelpIndex"), tr("&Index"),
                                QKeySequence(Qt::Key_F1));
    m_mnuHelpTipsAndTricks = makeAction(this, QStringLiteral("mnuHelpTipsAndTricks"),
                                        tr("&Tips and Tricks"), QKeySequence(Qt::Key_F2));
    m_mnuHelpAbout = makeAction(this, QStringLiteral("mnuHelpAbout"), tr("&About"));
    m_mnuHelpShowLog = makeAction(this, QStringLiteral("mnuHelpShowLog"), tr("Show &Log"));
    help->addAction(m_mnuHelpIndex);
    help->addAction(m_mnuHelpTipsAndTricks);
    help->addAction(m_mnuHelpShowLog);
    help->addSeparator()->setObjectName(QStringLiteral("mnuHelpSeparator1"));
    help->addAction(m_mnuHelpAbout);

    // Without the lists part these two have nothing to do yet.
    m_mnuFileImportPlaylist->setEnabled(false);
    m_mnuEditAddToFavorites->setEnabled(false);

    connect(m_mnuFileGetStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(m_mnuFileImportPlaylist, &QAction::triggered, this, [this] {
        if (m_hooks.importPlaylist)
            m_hooks.importPlaylist();
    });
    connect(m_mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(m_mnuEditAddToFavorites, &QAction::triggered, this, [this] {
        if (m_hooks.addToFavorites)
            m_hooks.addToFavorites();
    });
    connect(m_mnuEditStations, &QAction::triggered, this, &MainWindow::mnuEditStations_Click);
    connect(m_mnuEditScheduledTasks, &QAction::triggered, this, &MainWindow::mnuEditScheduledTasks_Click);
    connect(m_mnuEditPreferences, &QAction::triggered, this, &MainWindow::mnuEditPreferences_Click);
    connect(m_mnuHelpIndex, &QAction::triggered, this, &MainWindow::mnuHelpIndex_Click);
    connect(m_mnuHelpTipsAndTricks, &QAction::triggered, this, &MainWindow::mnuHelpTipsAndTricks_Click);
    connect(m_mnuHelpAbout, &QAction::triggered, this, &MainWindow::mnuHelpAbout_Click);
    connect(m_mnuHelpShowLog, &QAction::triggered, this, &MainWindow::mnuHelpShowLog_Click);
}

void MainWindow::buildToolbar()
{
    m_toolbar = new QToolBar(tr("Toolbar"), this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(32, 32));
    m_toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    auto button = [this](const char *name, const char *caption, artwork::Picture picture) {
        QAction *action = m_toolbar->addAction(artwork::icon(picture), tr(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    m_toolbarGetStream = button("ToolbarGetStream", QT_TR_NOOP("Get Stream"), artwork::Picture::GetStream);
    m_toolbarStations = button("ToolbarStations", QT_TR_NOOP("Stations"), artwork::Picture::Stations);
    m_toolbarScheduler = button("ToolbarScheduler", QT_TR_NOOP("Scheduler"), artwork::Picture::Scheduler);
    m_toolbarSettings = button("ToolbarSettings", QT_TR_NOOP("Settings"), artwork::Picture::Settings);
    m_toolbarHelp = button("ToolbarHelp", QT_TR_NOOP("Help"), artwork::Picture::Help);
    m_toolbarExit = button("ToolbarExit", QT_TR_NOOP("Exit"), artwork::Picture::Exit);
    connect(m_toolbarGetStream, &QAction::triggered, this, &MainWindow::mnuFileGetStream_Click);
    connect(m_toolbarStations, &QAction::triggered, this, &MainWindow::mnuEditStations_Click);
    connect(m_toolbarScheduler, &QAction::triggered, this, &MainWindow::mnuEditScheduledTasks_Click);
    connect(m_toolbarSettings, &QAction::triggered, this, &MainWindow::mnuEditPreferences_Click);
    connect(m_toolbarHelp, &QAction::triggered, this, &MainWindow::mnuHelpIndex_Click);
    connect(m_toolbarExit, &QAction::triggered, this, &QWidget::close);
}

void MainWindow::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    m_statusVersion = new QLabel(tr("Version: 2.0"), bar);
    m_statusVersion->setObjectName(QStringLiteral("StatusBarVersion"));
    m_statusText = new QLabel(tr("Status: Idle"), bar);
    m_statusText->setObjectName(QStringLiteral("StatusBarStatus"));
    for (QLabel *panel : {m_statusVersion, m_statusText}) {
        // The status quotes what servers answer: never markup, which could
        // load a local file (or a pipe that never ends) as a picture.
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMargin(1);
        panel->setIndent(4);
    }
    m_statusVersion->setMinimumWidth(m_statusVersion->sizeHint().width() + 16);
    bar->addWidget(m_statusVersion);
    bar->addWidget(m_statusText, 1);
}

QAction *MainWindow::toolbarButton(int index) const
{
    return m_toolbar->actions().value(index - 1);
}

void MainWindow::connectListening()
{
    m_listenControls->setVolumePercent(m_preferences.listenVolume());
    connect(&m_preferences, &Preferences::listenVolumeChanged, m_listenControls,
            &ListenControls::setVolumePercent);
    connect(m_listenControls, &ListenControls::volumePercentChanged, &m_preferences,
            &Preferences::setListenVolume);
}

} // namespace plovet
