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
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet</name>
    <message>
        <source>A segment of the stream holds no audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream&apos;s audio (MPEG-TS stream type 0x%1) cannot be recorded without converting it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A segment of the stream is not audio</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::AboutDialog</name>
    <message>
        <source>About Plovet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Program Information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet v2.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © the Plovet developers. Free to use and share.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Records internet radio streams (SHOUTcast and compatible) to MP3 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Console</name>
    <message>
        <source>the stations file is not read again; the stations go on as they were: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot listen on %1 port %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::ConsoleSession</name>
    <message>
        <source>could not start the recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and the %2 names beside it exist already; none is overwritten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not connect: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no stream available on this address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream address is not valid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server closed the connection before sending any audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream stalled: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not write to the output file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not create the output file: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>gave up reconnecting after %1 attempt(s); the last: %2</source>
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
    <message>
        <source>Open folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::DiskSpace</name>
    <message>
        <source>Only %1 MB are free on the disk of the output folder, less than the %2 MB that must stay free</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Favorites</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut Adjust</source>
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
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter a name for your favorite:

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been added to your favorites!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds to move this station&apos;s song cuts by (titles that come early: positive; late: negative; 0: none):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to set the cut adjust!

Please, enter a number of seconds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::FileIO</name>
    <message>
        <source>larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::HlsCapture</name>
    <message>
        <source>the playlist could not be reloaded (%1); trying again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is not an HLS playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The HLS playlist names no stream that can be recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream&apos;s segments were numbered anew; recording goes on from the newest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 segment(s) of the stream were gone before they could be fetched</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream is encrypted (%1); Plovet cannot record it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream&apos;s key cannot be used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A segment of the stream cannot be decrypted</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::HttpFetch</name>
    <message>
        <source>The address cannot be used (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes for one part of the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer has no end of its header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection before its answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection before the end of its answer</source>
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
    <message>
        <source>Playlist entries</source>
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
    <name>plovet::ListModel</name>
    <message>
        <source>Unable to import your favorites.
Reason: Invalid File!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to import your scheduled tasks.
Reason: Invalid File!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::ListenControls</name>
    <message>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play the stream being recorded, from now on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop listening; the recording goes on</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Listener</name>
    <message>
        <source>Plovet cannot play streams of the type %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Loader</name>
    <message>
        <source>the session ended (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::MainWindow</name>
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
    <message>
        <source>The server refused the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No server of this name was found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network cannot reach the server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unknown]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[No Previous Song]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the folder %1!

The desktop has no program for folders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source> Plovet tried %n times.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Plovet was unable to rip this stream!

The address must start with http:// or https://.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet was unable to rip this stream!

Please, make sure that all required fields are filled in.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet was unable to rip this stream!

Reason: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 / %2 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet did not start the recording.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Idle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Idle - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Kbps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the Help Manual!

Please, make sure that a web browser is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find Help Manual!

Please, re-install Plovet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Stream As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MP3 File (*.mp3)|*.mp3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the output file!

Please, make sure that a program that plays MP3 files is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
&lt;Click to Restore&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>ended early after %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; it resumes for the %1 min left when the scheduler next starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting (attempt %1)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file: Plovet neither writes its log there nor opens it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the log %1!

The desktop has no program for text files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(?) &amp;Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(?) Mega&amp;bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Never Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Get Stream!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter a stream address...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, enter a path for your output file(s)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When would you like to stop recording? After...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 KB / 0:00:00 minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Listen!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Station:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Songname:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Stored: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View information about this stream...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View information about your output file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View, create, or modify your scheduled tasks below...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled &amp;Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tips and Tricks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version: 2.0</source>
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
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starts in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, specify how long to record (a number above 0), or choose &quot;Never Stop&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::OutputFile</name>
    <message>
        <source>The disk is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk quota is used up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file was removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::PreferencesDialog</name>
    <message>
        <source>Plovet - Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Program Settings...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a location for your Output Files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified location for your Output Files does not exist!

Please, make sure that the folder exists, or enter a new path.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::QtAudioOutput</name>
    <message>
        <source>No sound device was found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound device cannot play %1 Hz with %2 channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound device stopped playing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sound device could not be opened</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::QuitGuard</name>
    <message>
        <source>Stop and &amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep recording in the tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A recording is running. Stop it and quit?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::RecordRunner</name>
    <message>
        <source>the station changed in the stations file; it starts anew</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the station left the stations file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stations file is read again: %1 station(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting to connect again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 | %2 | %3 | %4 | %5 kbit/s | %6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 stations | %2 recording | %3 waiting | %4 ended | %5</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Recorder</name>
    <message>
        <source>Plovet is already connecting to a stream!

Would you like to cancel the connection, and connect to this stream:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File already exists!

Would you like to overwrite the existing file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file of the current song was removed (%1); the next song goes into a new file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::RecordingEnding</name>
    <message>
        <source>Finished: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Kept: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTask</name>
    <message>
        <source>Server Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>missed: %1</source>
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
        <source>Weekdays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Weekly: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the option &quot;%1&quot; is not one of the recorder&apos;s switches (-m, -s, -i, -v)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream address is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream address &quot;%1&quot; is not an http:// or https:// address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the output file &quot;%1&quot; is not a file path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a task list: its first line is not &quot;%2&quot;.</source>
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
    <message>
        <source>Scheduled tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the scheduled task?

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::SongFileNamer</name>
    <message>
        <source>Unknown title</source>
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
    <message>
        <source>Loading Shoutcast Directory...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationDirectory</name>
    <message>
        <source>No connection to the station directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station directory sent an answer that cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The station directory sent an answer that is too large</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationJob</name>
    <message>
        <source>could not connect: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 exists and is kept; recording into %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stream broke; reconnecting (attempt %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the time window is over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the minute limit is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for %1 (%2 minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is older than %2 day(s) and is deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted (%1) while waiting to connect again; the last attempt: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>interrupted (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; ended early: %1 of the window left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; ended early: %1 of %2 min recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>within the give-up time of %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>within the time window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>within the minute limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (attempt %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not connect %1 (%2 attempt(s)), the last: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not connect before %1 (%2 attempt(s)), the last: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server ended the stream before the limit was reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not connect (%1 attempt(s)), the last: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of audio in total in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no audio recorded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of audio in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file written</source>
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
    <message>
        <source>Stations found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StationSpec</name>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record into FILE (an existing file is kept; the recording then goes to a dated name beside it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record a new file for each song into DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after N minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after N megabytes of audio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write no tags into the files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not reconnect when the stream breaks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give up reconnecting after N minutes without audio (default 10).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Of an HLS stream&apos;s variants, record the one with the highest bandwidth up to N kbit/s (default: the highest).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print one JSON object per event.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record every station listed in FILE (see the manual).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only check the stations file FILE: exit 0 when it is good, 2 with one line per mistake.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream&apos;s address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record only the stations of FILE&apos;s share K of N (0 &lt;= K &lt; N), for N processes over one stations file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As --shard K/N, K being the number that ends the host name (plovet-record-2: 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serve /healthz and /metrics (Prometheus) over HTTP on [ADDRESS:]PORT (127.0.0.1 when only a port is given).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--quiet and --json exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--listen wants [ADDRESS:]PORT, such as 9100 or 0.0.0.0:9100, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 shares out the stations of a stations file; give --config FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard and --shard-from-hostname exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard-from-hostname wants the number of shards, 1 to %1, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--shard-from-hostname %1: the host name &quot;%2&quot; does not end in a number below %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check only checks a stations file; --listen, --shard and --shard-from-hostname cannot be given with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check only checks a stations file; --%1 cannot be given with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check takes no URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 station(s), no mistakes found.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--config takes the stations&apos; settings from its file; --%1 cannot be given with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--config takes no URL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No stream address given (plovet-record --help shows the usage).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One stream address only; &quot;%1&quot; is one too many.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream address is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give one output: -o FILE or --per-song DIR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The output file name is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The per-song folder name is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--minutes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--megabytes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--hls-bandwidth wants kbit/s, a number greater than 0, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--give-up wants a number of minutes, 0 or more, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--give-up and --no-reconnect exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not writable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>file=: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>utc= wants yes or no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>split-every= wants whole minutes, 1 to 1440.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>split-every= cuts one file= into parts; per-song= makes a file per song already.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep-days= wants whole days, 1 or more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep-days= deletes the files of a file= name; per-song= files have no such name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the stations file %1 is larger than %2 KiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the stations file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a station cannot be named [General]: that name holds the file&apos;s top-level keys; rename the section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the section is written more than once (lines %1); each station needs a name of its own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not in the INI format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands outside a [station] section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>shard= wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no station is listed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a station name must not contain &quot;/&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url= is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>url= wants an http:// or https:// address, not &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give one of file= and per-song=.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already the output of another station.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes= wants a number greater than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>megabytes= wants a number greater than 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a time window needs both at= and for=.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at= wants a time of day such as 23:00.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for= wants minutes, more than 0 and at most 1440.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tags= wants yes or no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reconnect= wants yes or no.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give-up= wants a number of minutes, 0 or more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stall= wants seconds, more than 0 and at most 3600.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min-song= wants seconds, 0 or more and at most 3600.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cut-adjust= wants seconds, from -30 to 30.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::Statistics</name>
    <message>
        <source>%1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Indicator: Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Indicator: Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Indicator: High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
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
    <message>
        <source>The address is a web page, not a stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is not an audio stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is not an audio stream (Content-Type %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist names no stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The playlist names playlists more than %1 deep</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StreamDecoder</name>
    <message>
        <source>This FFmpeg has no decoder for the stream</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stream&apos;s decoder could not be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::StreamSocket</name>
    <message>
        <source>Connection timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent nothing for %1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the server sent less than %1 bytes in %2 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::TaskRunner</name>
    <message>
        <source>its repetition &quot;%1&quot; cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its date and time &quot;%1&quot; cannot be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled recording failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled recording started late</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 was due at %2; it records the remaining %n min.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>it was due at %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scheduled recording missed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was due at %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the recorder &quot;%1&quot; could not be started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the recorder could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>when the scheduler was not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>which the clock passed over when the time zone changed from %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected Error Occured!

Your scheduled tasks cannot be executed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::TimedFileName</name>
    <message>
        <source>a &quot;%&quot; ends the name; write %% for a &quot;%&quot; itself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%%1&quot; is no date or time field; the fields are %Y %y %m %d %j %H %M %S %F and %% for a &quot;%&quot; itself.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::TipsDialog</name>
    <message>
        <source>Unable to load Tips File!
Please, re-install Plovet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovet - Tips and Tricks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips and Tricks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Did you know that...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Show at startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>plovet::WebViewPlugin</name>
    <message>
        <source>The online station directory cannot be shown: the web view does not run for the root user.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view&apos;s helper program is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online station directory cannot be reached. Check the connection to the internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The online station directory stopped working.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
