<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>PreferencesBody</name>
    <message>
        <source>Startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember last used stream address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make a new file for each song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location for Output Files:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: a new mp3-file will be written as the songname changes. These files will be saved to the path entered above. Depending on the stream, overlapping can occur!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Artist, title, station, genre and date, for music players and libraries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write tags to song files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The song already playing at the start is not kept, so that only whole songs remain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip the partial first song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortest song with a file of its own (seconds):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A song shorter than this stays in the file before it, so that a station changing its title every moment makes no files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording goes on in the same file after the connection is back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnect when the stream drops</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give up reconnecting after (minutes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnect after silence of (seconds):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A connection that brings no byte for this long counts as dropped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Any country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::DesktopNotifications</name>
    <message>
        <source>Recording started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording %1
into %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2 in %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording interrupted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2 in %3; %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
The stream broke; reconnecting (attempt %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Could not connect: %2. Trying again (attempt %3).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::FavoritesView</name>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Item Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Item Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a stream address first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter a name for your favorite:

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add To Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a name for your favorite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to add Favorite!

The name and the address must not contain &quot;|&quot; or a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> has been added to your favorites!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::ImportPlaylistDialog</name>
    <message>
        <source>Plovet - Import Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import a Playlist File, and start ripping...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Playlist File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playlist Files (*.pls *.m3u *.m3u8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

Please, make sure that the file exists and that you may read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

The file is too large to be a playlist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Playlist Entries Found!

Please, make sure that the Playlist File is valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, select a stream address first!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet is already connected to a stream!

Would you like to cancel, and start ripping this stream?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::LimitChooser</name>
    <message>
        <source>Please, specify how many minutes you would like to record:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, specify how many megabytes you would like to record:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect value entered; only numeric values are allowed!

&quot;Never Stop&quot; setting will be selected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::MainWindow</name>
    <message>
        <source>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %2 times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled recording %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Waiting to connect again (attempt %1)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streaming Server closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Plovet tried %1 times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet was unable to connect to this stream!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: There is no stream available on this address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: The stream address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: Streaming Server closed the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet was unable to write to the output file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet was unable to create the output file!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the window was closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::NewTaskDialog</name>
    <message>
        <source>Plovet - Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet - New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change a scheduled task...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule a new task...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the output file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(x) Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(x) Megabytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start Minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore &quot;Make a new file for each song&quot; setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop After:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On weekdays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This moment has passed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create the task!

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream address and the output file must not contain &quot;|&quot; or a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream address must be a web address beginning with http:// or https://.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file must be a file path, such as /home/you/Music/show.mp3; it must not begin with &quot;-&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose at least one day of the week.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The start lies in the past. Please choose a later date or time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 does not exist.

Would you like to create it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you would like to cancel?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTasksView</name>
    <message>
        <source>View, create, or modify your scheduled tasks below...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save your scheduled tasks.

The task list %1

Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some scheduled recordings did not run:

%1

Edit or delete them in the Scheduler.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationBrowser</name>
    <message>
        <source>&amp;Try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in &amp;browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: this copy of Plovet has no web view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view could not be loaded (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationResultsModel</name>
    <message>
        <source>HTTP Live Streaming: the station sends a playlist of short pieces</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HLS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationSearchView</name>
    <message>
        <source>Station name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genre or tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any codec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any bit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1+ kbit/s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort by popularity (clicks)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to Fa&amp;vorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to &amp;Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open Homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;More results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No stations found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StreamCapture</name>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected to an address that cannot be used (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station announces metadata but sends none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station&apos;s metadata is out of step; the bytes are recorded as audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StreamSocket</name>
    <message>
        <source>Connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
