<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>PreferencesBody</name>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Remember last used stream address</source>
        <translation>Zuletzt verwendete Stream-Adresse merken</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Make a new file for each song</source>
        <translation>Für jeden Song eine neue Datei anlegen</translation>
    </message>
    <message>
        <source>Location for Output Files:</source>
        <translation>Speicherort der Ausgabedateien:</translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation>Speicherort wählen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Note: a new mp3-file will be written as the songname changes. These files will be saved to the path entered above. Depending on the stream, overlapping can occur!</source>
        <translation>Hinweis: Sobald sich der Songname ändert, wird eine neue MP3-Datei angelegt. Diese Dateien werden im oben angegebenen Ordner gespeichert. Je nach Stream können sich die Songs überschneiden!</translation>
    </message>
    <message>
        <source>Artist, title, station, genre and date, for music players and libraries</source>
        <translation>Interpret, Titel, Sender, Genre und Datum – für Musikprogramme und Mediatheken</translation>
    </message>
    <message>
        <source>Write tags to song files</source>
        <translation>Tags in die Songdateien schreiben</translation>
    </message>
    <message>
        <source>The song already playing at the start is not kept, so that only whole songs remain</source>
        <translation>Der Song, der beim Start schon läuft, wird nicht behalten, sodass nur vollständige Songs übrig bleiben</translation>
    </message>
    <message>
        <source>Skip the partial first song</source>
        <translation>Angefangenen ersten Song überspringen</translation>
    </message>
    <message>
        <source>Shortest song with a file of its own (seconds):</source>
        <translation>Kürzester Song mit eigener Datei (Sekunden):</translation>
    </message>
    <message>
        <source>A song shorter than this stays in the file before it, so that a station changing its title every moment makes no files</source>
        <translation>Ein kürzerer Song bleibt in der Datei davor, damit ein Sender, der ständig seinen Titel wechselt, keine Dateiflut erzeugt</translation>
    </message>
    <message>
        <source>The recording goes on in the same file after the connection is back</source>
        <translation>Nach dem Wiederverbinden geht die Aufnahme in derselben Datei weiter</translation>
    </message>
    <message>
        <source>Reconnect when the stream drops</source>
        <translation>Neu verbinden, wenn der Stream abbricht</translation>
    </message>
    <message>
        <source>Give up reconnecting after (minutes):</source>
        <translation>Wiederverbinden aufgeben nach (Minuten):</translation>
    </message>
    <message>
        <source>Reconnect after silence of (seconds):</source>
        <translation>Neu verbinden nach Stille von (Sekunden):</translation>
    </message>
    <message>
        <source>A connection that brings no byte for this long counts as dropped</source>
        <translation>Eine Verbindung, die so lange kein einziges Byte liefert, gilt als abgebrochen</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Any country</source>
        <translation>Alle Länder</translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation>Sie sind bereits mit einem Stream verbunden!

Klicken Sie auf „Stream aufnehmen“, um mehr zu erfahren.</translation>
    </message>
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation>Die Homepage des Senders lässt sich nicht öffnen!

Bitte stellen Sie sicher, dass ein Webbrowser installiert ist.</translation>
    </message>
</context>
<context>
    <name>plovet::AboutDialog</name>
    <message>
        <source>About Plovet</source>
        <translation>Über Plovet</translation>
    </message>
    <message>
        <source>View Program Information...</source>
        <translation>Programminformationen anzeigen …</translation>
    </message>
    <message>
        <source>Plovet v2.0</source>
        <translation>Plovet v2.0</translation>
    </message>
    <message>
        <source>Copyright © the Plovet developers. Free to use and share.</source>
        <translation>Copyright © die Plovet-Entwickler. Frei zu nutzen und weiterzugeben.</translation>
    </message>
    <message>
        <source>Records internet radio streams (SHOUTcast and compatible) to MP3 files.</source>
        <translation>Nimmt Internetradio-Streams (SHOUTcast und kompatible) als MP3-Dateien auf.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>plovet::AddressView</name>
    <message>
        <source>Stream Address</source>
        <translation>Stream-Adresse</translation>
    </message>
    <message>
        <source>Output Location</source>
        <translation>Speicherort</translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation>Speicherort wählen</translation>
    </message>
    <message>
        <source>(?) &amp;Minutes</source>
        <translation>(?) &amp;Minuten</translation>
    </message>
    <message>
        <source>(?) Mega&amp;bytes</source>
        <translation>(?) Me&amp;gabyte</translation>
    </message>
    <message>
        <source>&amp;Never Stop</source>
        <translation>&amp;Nie anhalten</translation>
    </message>
    <message>
        <source>&amp;Get Stream!</source>
        <translation>Stream &amp;aufnehmen!</translation>
    </message>
    <message>
        <source>Please, enter a stream address...</source>
        <translation>Bitte geben Sie eine Stream-Adresse ein …</translation>
    </message>
    <message>
        <source>Please, enter a path for your output file(s)...</source>
        <translation>Bitte geben Sie einen Pfad für Ihre Ausgabedatei(en) ein …</translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>When would you like to stop recording? After...</source>
        <translation>Wann soll die Aufnahme enden? Nach …</translation>
    </message>
    <message>
        <source>Save Stream As</source>
        <translation>Stream speichern unter</translation>
    </message>
    <message>
        <source>MP3 File (*.mp3)|*.mp3</source>
        <translation>MP3-Datei (*.mp3)|*.mp3</translation>
    </message>
</context>
<context>
    <name>plovet::Console</name>
    <message>
        <source>the stations file is not read again; the stations go on as they were: %1</source>
        <translation>Die Senderdatei wird nicht neu gelesen; die Sender laufen unverändert weiter: %1</translation>
    </message>
    <message>
        <source>cannot listen on %1 port %2: %3</source>
        <translation>Auf %1, Port %2 kann nicht gelauscht werden: %3</translation>
    </message>
</context>
<context>
    <name>plovet::ConsoleSession</name>
    <message>
        <source>could not start the recording</source>
        <translation>Die Aufnahme konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>%1 and the %2 names beside it exist already; none is overwritten</source>
        <translation>%1 und die %2 Namen daneben gibt es schon; keine Datei wird überschrieben</translation>
    </message>
    <message>
        <source>could not connect: </source>
        <translation>Keine Verbindung möglich: </translation>
    </message>
    <message>
        <source>there is no stream available on this address</source>
        <translation>unter dieser Adresse ist kein Stream verfügbar</translation>
    </message>
    <message>
        <source>the stream address is not valid</source>
        <translation>die Stream-Adresse ist ungültig</translation>
    </message>
    <message>
        <source>the server closed the connection before sending any audio</source>
        <translation>Der Server hat die Verbindung geschlossen, bevor Audiodaten kamen</translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation>Der Server hat den Stream beendet</translation>
    </message>
    <message>
        <source>the stream stalled: </source>
        <translation>Der Stream ist ins Stocken geraten: </translation>
    </message>
    <message>
        <source>could not write to the output file: %1</source>
        <translation>In die Ausgabedatei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>could not create the output file: %1</source>
        <translation>Die Ausgabedatei kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation>Die Megabyte-Grenze ist erreicht</translation>
    </message>
    <message>
        <source>gave up reconnecting after %1 attempt(s); the last: %2</source>
        <translation>Wiederverbinden nach %1 Versuch(en) aufgegeben; der letzte: %2</translation>
    </message>
</context>
<context>
    <name>plovet::Countries</name>
    <message>
        <source>Andorra</source>
        <translation>Andorra</translation>
    </message>
    <message>
        <source>United Arab Emirates</source>
        <translation>Vereinigte Arabische Emirate</translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>Antigua and Barbuda</source>
        <translation>Antigua und Barbuda</translation>
    </message>
    <message>
        <source>Anguilla</source>
        <translation>Anguilla</translation>
    </message>
    <message>
        <source>Albania</source>
        <translation>Albanien</translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation>Armenien</translation>
    </message>
    <message>
        <source>Angola</source>
        <translation>Angola</translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation>Antarktis</translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation>Argentinien</translation>
    </message>
    <message>
        <source>American Samoa</source>
        <translation>Amerikanisch-Samoa</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>Österreich</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>Australien</translation>
    </message>
    <message>
        <source>Aruba</source>
        <translation>Aruba</translation>
    </message>
    <message>
        <source>Åland Islands</source>
        <translation>Åland-Inseln</translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation>Aserbaidschan</translation>
    </message>
    <message>
        <source>Bosnia and Herzegovina</source>
        <translation>Bosnien und Herzegowina</translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation>Barbados</translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation>Bangladesch</translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation>Belgien</translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation>Bulgarien</translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation>Bahrain</translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>Benin</source>
        <translation>Benin</translation>
    </message>
    <message>
        <source>Saint Barthélemy</source>
        <translation>Saint-Barthélemy</translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation>Bermuda</translation>
    </message>
    <message>
        <source>Brunei Darussalam</source>
        <translation>Brunei Darussalam</translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation>Bolivien</translation>
    </message>
    <message>
        <source>Bonaire, Sint Eustatius and Saba</source>
        <translation>Bonaire, Sint Eustatius und Saba</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>Brasilien</translation>
    </message>
    <message>
        <source>Bahamas</source>
        <translation>Bahamas</translation>
    </message>
    <message>
        <source>Bhutan</source>
        <translation>Bhutan</translation>
    </message>
    <message>
        <source>Bouvet Island</source>
        <translation>Bouvet-Insel</translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation>Botsuana</translation>
    </message>
    <message>
        <source>Belarus</source>
        <translation>Belarus</translation>
    </message>
    <message>
        <source>Belize</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Kanada</translation>
    </message>
    <message>
        <source>Cocos (Keeling) Islands</source>
        <translation>Kokos-(Keeling-)Inseln</translation>
    </message>
    <message>
        <source>Congo, The Democratic Republic of the</source>
        <translation>Demokratische Republik Kongo</translation>
    </message>
    <message>
        <source>Central African Republic</source>
        <translation>Zentralafrikanische Republik</translation>
    </message>
    <message>
        <source>Congo</source>
        <translation>Kongo</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>Schweiz</translation>
    </message>
    <message>
        <source>Côte d&apos;Ivoire</source>
        <translation>Côte d&apos;Ivoire</translation>
    </message>
    <message>
        <source>Cook Islands</source>
        <translation>Cookinseln</translation>
    </message>
    <message>
        <source>Chile</source>
        <translation>Chile</translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation>Kamerun</translation>
    </message>
    <message>
        <source>China</source>
        <translation>China</translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation>Kolumbien</translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation>Kuba</translation>
    </message>
    <message>
        <source>Cabo Verde</source>
        <translation>Kap Verde</translation>
    </message>
    <message>
        <source>Curaçao</source>
        <translation>Curaçao</translation>
    </message>
    <message>
        <source>Christmas Island</source>
        <translation>Weihnachtsinseln</translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation>Zypern</translation>
    </message>
    <message>
        <source>Czechia</source>
        <translation>Tschechien</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>Djibouti</source>
        <translation>Dschibuti</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Dänemark</translation>
    </message>
    <message>
        <source>Dominica</source>
        <translation>Dominica</translation>
    </message>
    <message>
        <source>Dominican Republic</source>
        <translation>Dominikanische Republik</translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation>Algerien</translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation>Ecuador</translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation>Estland</translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation>Ägypten</translation>
    </message>
    <message>
        <source>Western Sahara</source>
        <translation>Westsahara</translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation>Eritrea</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Spanien</translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation>Äthiopien</translation>
    </message>
    <message>
        <source>Finland</source>
        <translation>Finnland</translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation>Fidschi</translation>
    </message>
    <message>
        <source>Falkland Islands (Malvinas)</source>
        <translation>Falklandinseln (Malwinen)</translation>
    </message>
    <message>
        <source>Micronesia, Federated States of</source>
        <translation>Mikronesien, Föderierte Staaten von</translation>
    </message>
    <message>
        <source>Faroe Islands</source>
        <translation>Färöer-Inseln</translation>
    </message>
    <message>
        <source>France</source>
        <translation>Frankreich</translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation>Gabun</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Vereinigtes Königreich</translation>
    </message>
    <message>
        <source>Grenada</source>
        <translation>Grenada</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Georgien</translation>
    </message>
    <message>
        <source>French Guiana</source>
        <translation>Französisch-Guyana</translation>
    </message>
    <message>
        <source>Guernsey</source>
        <translation>Guernsey</translation>
    </message>
    <message>
        <source>Ghana</source>
        <translation>Ghana</translation>
    </message>
    <message>
        <source>Gibraltar</source>
        <translation>Gibraltar</translation>
    </message>
    <message>
        <source>Greenland</source>
        <translation>Grönland</translation>
    </message>
    <message>
        <source>Gambia</source>
        <translation>Gambia</translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation>Guinea</translation>
    </message>
    <message>
        <source>Guadeloupe</source>
        <translation>Guadeloupe</translation>
    </message>
    <message>
        <source>Equatorial Guinea</source>
        <translation>Äquatorialguinea</translation>
    </message>
    <message>
        <source>Greece</source>
        <translation>Griechenland</translation>
    </message>
    <message>
        <source>South Georgia and the South Sandwich Islands</source>
        <translation>South Georgia und die Südlichen Sandwichinseln</translation>
    </message>
    <message>
        <source>Guatemala</source>
        <translation>Guatemala</translation>
    </message>
    <message>
        <source>Guam</source>
        <translation>Guam</translation>
    </message>
    <message>
        <source>Guinea-Bissau</source>
        <translation>Guinea-Bissau</translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>Hong Kong</source>
        <translation>Hongkong</translation>
    </message>
    <message>
        <source>Heard Island and McDonald Islands</source>
        <translation>Heard und McDonaldinseln</translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>Kroatien</translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation>Haiti</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>Ungarn</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>Indonesien</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>Irland</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Israel</translation>
    </message>
    <message>
        <source>Isle of Man</source>
        <translation>Insel Man</translation>
    </message>
    <message>
        <source>India</source>
        <translation>Indien</translation>
    </message>
    <message>
        <source>British Indian Ocean Territory</source>
        <translation>Britisches Territorium im Indischen Ozean</translation>
    </message>
    <message>
        <source>Iraq</source>
        <translation>Irak</translation>
    </message>
    <message>
        <source>Iran</source>
        <translation>Iran</translation>
    </message>
    <message>
        <source>Iceland</source>
        <translation>Island</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Jersey</source>
        <translation>Jersey</translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation>Jamaika</translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation>Jordanien</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation>Kenia</translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation>Kirgisistan</translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation>Kambodscha</translation>
    </message>
    <message>
        <source>Kiribati</source>
        <translation>Kiribati</translation>
    </message>
    <message>
        <source>Comoros</source>
        <translation>Komoren</translation>
    </message>
    <message>
        <source>Saint Kitts and Nevis</source>
        <translation>St. Kitts und Nevis</translation>
    </message>
    <message>
        <source>North Korea</source>
        <translation>Nordkorea</translation>
    </message>
    <message>
        <source>South Korea</source>
        <translation>Südkorea</translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation>Kuwait</translation>
    </message>
    <message>
        <source>Cayman Islands</source>
        <translation>Cayman-Inseln</translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation>Kasachstan</translation>
    </message>
    <message>
        <source>Laos</source>
        <translation>Laos</translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation>Libanon</translation>
    </message>
    <message>
        <source>Saint Lucia</source>
        <translation>St. Lucia</translation>
    </message>
    <message>
        <source>Liechtenstein</source>
        <translation>Liechtenstein</translation>
    </message>
    <message>
        <source>Sri Lanka</source>
        <translation>Sri Lanka</translation>
    </message>
    <message>
        <source>Liberia</source>
        <translation>Liberia</translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation>Litauen</translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation>Luxemburg</translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation>Lettland</translation>
    </message>
    <message>
        <source>Libya</source>
        <translation>Libyen</translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation>Marokko</translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation>Moldau</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>Montenegro</translation>
    </message>
    <message>
        <source>Saint Martin (French part)</source>
        <translation>Saint Martin (Französischer Teil)</translation>
    </message>
    <message>
        <source>Madagascar</source>
        <translation>Madagaskar</translation>
    </message>
    <message>
        <source>Marshall Islands</source>
        <translation>Marshallinseln</translation>
    </message>
    <message>
        <source>North Macedonia</source>
        <translation>Nordmazedonien</translation>
    </message>
    <message>
        <source>Mali</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>Myanmar</source>
        <translation>Myanmar</translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation>Mongolei</translation>
    </message>
    <message>
        <source>Macao</source>
        <translation>Macao</translation>
    </message>
    <message>
        <source>Northern Mariana Islands</source>
        <translation>Nördliche Marianen</translation>
    </message>
    <message>
        <source>Martinique</source>
        <translation>Martinique</translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation>Mauretanien</translation>
    </message>
    <message>
        <source>Montserrat</source>
        <translation>Montserrat</translation>
    </message>
    <message>
        <source>Malta</source>
        <translation>Malta</translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation>Mauritius</translation>
    </message>
    <message>
        <source>Maldives</source>
        <translation>Malediven</translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Mexiko</translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation>Malaysia</translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation>Mosambik</translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation>Namibia</translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation>Neukaledonien</translation>
    </message>
    <message>
        <source>Niger</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>Norfolk Island</source>
        <translation>Norfolkinsel</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>Nicaragua</source>
        <translation>Nicaragua</translation>
    </message>
    <message>
        <source>Netherlands</source>
        <translation>Niederlande</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norwegen</translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation>Nepal</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>Niue</source>
        <translation>Niue</translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation>Neuseeland</translation>
    </message>
    <message>
        <source>Oman</source>
        <translation>Oman</translation>
    </message>
    <message>
        <source>Panama</source>
        <translation>Panama</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Peru</translation>
    </message>
    <message>
        <source>French Polynesia</source>
        <translation>Französisch-Polynesien</translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation>Papua-Neuguinea</translation>
    </message>
    <message>
        <source>Philippines</source>
        <translation>Philippinen</translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Polen</translation>
    </message>
    <message>
        <source>Saint Pierre and Miquelon</source>
        <translation>St. Pierre und Miquelon</translation>
    </message>
    <message>
        <source>Pitcairn</source>
        <translation>Pitcairn</translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation>Puerto Rico</translation>
    </message>
    <message>
        <source>Palestine, State of</source>
        <translation>Palästina, Staat</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>Palau</source>
        <translation>Palau</translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation>Katar</translation>
    </message>
    <message>
        <source>Réunion</source>
        <translation>Réunion</translation>
    </message>
    <message>
        <source>Romania</source>
        <translation>Rumänien</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>Serbien</translation>
    </message>
    <message>
        <source>Russian Federation</source>
        <translation>Russische Föderation</translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation>Ruanda</translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation>Saudi-Arabien</translation>
    </message>
    <message>
        <source>Solomon Islands</source>
        <translation>Salomoninseln</translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation>Seychellen</translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation>Sudan</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Schweden</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>Singapur</translation>
    </message>
    <message>
        <source>Saint Helena, Ascension and Tristan da Cunha</source>
        <translation>St. Helena, Ascension und Tristan da Cunha</translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation>Slowenien</translation>
    </message>
    <message>
        <source>Svalbard and Jan Mayen</source>
        <translation>Svalbard und Jan Mayen</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slowakei</translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation>San Marino</translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation>Senegal</translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation>Somalia</translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation>Suriname</translation>
    </message>
    <message>
        <source>South Sudan</source>
        <translation>Südsudan</translation>
    </message>
    <message>
        <source>Sao Tome and Principe</source>
        <translation>São Tomé und Príncipe</translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation>El Salvador</translation>
    </message>
    <message>
        <source>Sint Maarten (Dutch part)</source>
        <translation>Saint-Martin (Niederländischer Teil)</translation>
    </message>
    <message>
        <source>Syria</source>
        <translation>Syrien</translation>
    </message>
    <message>
        <source>Eswatini</source>
        <translation>Eswatini</translation>
    </message>
    <message>
        <source>Turks and Caicos Islands</source>
        <translation>Turks- und Caicosinseln</translation>
    </message>
    <message>
        <source>Chad</source>
        <translation>Tschad</translation>
    </message>
    <message>
        <source>French Southern Territories</source>
        <translation>Französische Süd- und Antarktisgebiete</translation>
    </message>
    <message>
        <source>Togo</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation>Thailand</translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation>Tadschikistan</translation>
    </message>
    <message>
        <source>Tokelau</source>
        <translation>Tokelau</translation>
    </message>
    <message>
        <source>Timor-Leste</source>
        <translation>Timor-Leste</translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation>Turkmenistan</translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation>Tunesien</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>Tonga</translation>
    </message>
    <message>
        <source>Türkiye</source>
        <translation>Türkei</translation>
    </message>
    <message>
        <source>Trinidad and Tobago</source>
        <translation>Trinidad und Tobago</translation>
    </message>
    <message>
        <source>Tuvalu</source>
        <translation>Tuvalu</translation>
    </message>
    <message>
        <source>Taiwan</source>
        <translation>Taiwan</translation>
    </message>
    <message>
        <source>Tanzania</source>
        <translation>Tansania</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation>Uganda</translation>
    </message>
    <message>
        <source>United States Minor Outlying Islands</source>
        <translation>Kleinere Amerikanische Überseeinseln</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>Vereinigte Staaten</translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation>Usbekistan</translation>
    </message>
    <message>
        <source>Holy See (Vatican City State)</source>
        <translation>Heiliger Stuhl (Staat Vatikanstadt)</translation>
    </message>
    <message>
        <source>Saint Vincent and the Grenadines</source>
        <translation>St. Vincent und die Grenadinen</translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation>Venezuela</translation>
    </message>
    <message>
        <source>Virgin Islands, British</source>
        <translation>Britische Jungferninseln</translation>
    </message>
    <message>
        <source>Virgin Islands, U.S.</source>
        <translation>Amerikanische Jungferninseln</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>Vietnam</translation>
    </message>
    <message>
        <source>Vanuatu</source>
        <translation>Vanuatu</translation>
    </message>
    <message>
        <source>Wallis and Futuna</source>
        <translation>Wallis und Futuna</translation>
    </message>
    <message>
        <source>Samoa</source>
        <translation>Samoa</translation>
    </message>
    <message>
        <source>Yemen</source>
        <translation>Jemen</translation>
    </message>
    <message>
        <source>Mayotte</source>
        <translation>Mayotte</translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation>Südafrika</translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation>Sambia</translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation>Simbabwe</translation>
    </message>
</context>
<context>
    <name>plovet::DecoderModule</name>
    <message>
        <source>Plovet&apos;s decoders (%1) could not be loaded: %2</source>
        <translation>Plovets Decoder (%1) konnten nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s decoders (%1) belong to another version of Plovet</source>
        <translation>Plovets Decoder (%1) gehören zu einer anderen Plovet-Version</translation>
    </message>
    <message>
        <source>Plovet&apos;s decoders (%1) are not installed</source>
        <translation>Plovets Decoder (%1) sind nicht installiert</translation>
    </message>
</context>
<context>
    <name>plovet::DesktopNotifications</name>
    <message>
        <source>Recording started</source>
        <translation>Aufnahme gestartet</translation>
    </message>
    <message>
        <source>Recording %1
into %2</source>
        <translation>Aufnahme von %1
in %2</translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation>Aufnahme beendet</translation>
    </message>
    <message>
        <source>%1
%2 in %3</source>
        <translation>%1
%2 in %3</translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation>Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>Recording interrupted</source>
        <translation>Aufnahme unterbrochen</translation>
    </message>
    <message>
        <source>%1
%2 in %3; %4</source>
        <translation>%1
%2 in %3; %4</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Neue Verbindung</translation>
    </message>
    <message>
        <source>%1
The stream broke; reconnecting (attempt %2)</source>
        <translation>%1
Der Stream ist abgebrochen; neuer Verbindungsversuch (Versuch %2)</translation>
    </message>
    <message>
        <source>Waiting for the station</source>
        <translation>Warten auf den Sender</translation>
    </message>
    <message>
        <source>%1
Could not connect: %2. Trying again (attempt %3).</source>
        <translation>%1
Keine Verbindung: %2. Neuer Versuch (Versuch %3).</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>plovet::DiskSpace</name>
    <message>
        <source>Only %1 MB are free on the disk of the output folder, less than the %2 MB that must stay free</source>
        <translation>Auf dem Datenträger des Ausgabeordners sind nur noch %1 MB frei, weniger als die %2 MB, die frei bleiben müssen</translation>
    </message>
</context>
<context>
    <name>plovet::Favorites</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Cut Adjust</source>
        <translation>Schnittkorrektur</translation>
    </message>
</context>
<context>
    <name>plovet::FavoritesView</name>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation>Sehen Sie sich Ihre Favoriten in der Liste unten an oder ändern Sie sie …</translation>
    </message>
    <message>
        <source>Move Item Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Item Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation>Stream aufnehmen</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a stream address first.</source>
        <translation>Favorit kann nicht hinzugefügt werden!

Bitte geben Sie zuerst eine Stream-Adresse ein.</translation>
    </message>
    <message>
        <source>Add To Favorites</source>
        <translation>Zu Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a name for your favorite.</source>
        <translation>Favorit kann nicht hinzugefügt werden!

Bitte geben Sie einen Namen für Ihren Favoriten ein.</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

The name and the address must not contain &quot;|&quot; or a line break.</source>
        <translation>Favorit kann nicht hinzugefügt werden!

Name und Adresse dürfen weder „|“ noch einen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation>Sie sind bereits mit einem Stream verbunden!

Klicken Sie auf „Stream aufnehmen“, um mehr zu erfahren.</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Cut Adjust</source>
        <translation>Schnittkorrektur</translation>
    </message>
    <message>
        <source>Please, enter a name for your favorite:

%1</source>
        <translation>Bitte geben Sie einen Namen für Ihren Favoriten ein:

%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been added to your favorites!</source>
        <translation>„%1“ wurde zu Ihren Favoriten hinzugefügt!</translation>
    </message>
    <message>
        <source>Seconds to move this station&apos;s song cuts by (titles that come early: positive; late: negative; 0: none):</source>
        <translation>Um wie viele Sekunden sollen die Songschnitte dieses Senders verschoben werden? (Titel kommen zu früh: positiv; zu spät: negativ; 0: keine Korrektur)</translation>
    </message>
    <message>
        <source>Unable to set the cut adjust!

Please, enter a number of seconds.</source>
        <translation>Die Schnittkorrektur kann nicht gesetzt werden!

Bitte geben Sie eine Anzahl Sekunden ein.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Wiedergabe beenden</translation>
    </message>
</context>
<context>
    <name>plovet::FileIO</name>
    <message>
        <source>larger than %1 bytes</source>
        <translation>größer als %1 Byte</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
</context>
<context>
    <name>plovet::HelpMenu</name>
    <message>
        <source>Unable to open the Help Manual!

Please, make sure that a web browser is installed.</source>
        <translation>Das Handbuch lässt sich nicht öffnen!

Bitte stellen Sie sicher, dass ein Webbrowser installiert ist.</translation>
    </message>
    <message>
        <source>Unable to find Help Manual!

Please, re-install Plovet.</source>
        <translation>Das Handbuch wurde nicht gefunden!

Bitte installieren Sie Plovet neu.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: Plovet neither writes its log there nor opens it.</source>
        <translation>%1 ist keine reguläre Datei: Plovet schreibt dort kein Protokoll und öffnet sie auch nicht.</translation>
    </message>
    <message>
        <source>Unable to open the log %1!

The desktop has no program for text files.</source>
        <translation>Das Protokoll %1 lässt sich nicht öffnen!

Die Arbeitsumgebung hat kein Programm für Textdateien.</translation>
    </message>
</context>
<context>
    <name>plovet::HlsCapture</name>
    <message>
        <source>the playlist could not be reloaded (%1); trying again</source>
        <translation>Die Wiedergabeliste konnte nicht neu geladen werden (%1); neuer Versuch</translation>
    </message>
    <message>
        <source>The address is not an HLS playlist</source>
        <translation>Die Adresse ist keine HLS-Wiedergabeliste</translation>
    </message>
    <message>
        <source>The HLS playlist names no stream that can be recorded</source>
        <translation>Die HLS-Wiedergabeliste nennt keinen Stream, der sich aufnehmen lässt</translation>
    </message>
    <message>
        <source>the stream&apos;s segments were numbered anew; recording goes on from the newest</source>
        <translation>Die Segmente des Streams wurden neu nummeriert; die Aufnahme geht mit dem neuesten weiter</translation>
    </message>
    <message>
        <source>The stream is encrypted (%1); Plovet cannot record it</source>
        <translation>Der Stream ist verschlüsselt (%1); Plovet kann ihn nicht aufnehmen</translation>
    </message>
    <message>
        <source>The stream&apos;s key cannot be used</source>
        <translation>Der Schlüssel des Streams ist unbrauchbar</translation>
    </message>
    <message>
        <source>A segment of the stream cannot be decrypted</source>
        <translation>Ein Segment des Streams lässt sich nicht entschlüsseln</translation>
    </message>
    <message>
        <source>A segment of the stream holds no audio</source>
        <translation>Ein Segment des Streams enthält keine Audiodaten</translation>
    </message>
    <message>
        <source>The stream&apos;s audio (MPEG-TS stream type 0x%1) cannot be recorded without converting it</source>
        <translation>Die Audiodaten des Streams (MPEG-TS-Streamtyp 0x%1) lassen sich nicht ohne Umwandlung aufnehmen</translation>
    </message>
    <message>
        <source>A segment of the stream is not audio</source>
        <translation>Ein Segment des Streams besteht nicht aus Audiodaten</translation>
    </message>
    <message numerus="yes">
        <source>%n segment(s) of the stream were gone before they could be fetched</source>
        <translation>
            <numerusform>%n Segment des Streams war schon verschwunden, bevor es abgerufen werden konnte</numerusform>
            <numerusform>%n Segmente des Streams waren schon verschwunden, bevor sie abgerufen werden konnten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::HttpFetch</name>
    <message>
        <source>The address cannot be used (%1)</source>
        <translation>Die Adresse ist nicht verwendbar (%1)</translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes for one part of the stream</source>
        <translation>Der Server hat für einen Teil des Streams mehr als %1 Byte gesendet</translation>
    </message>
    <message>
        <source>The server&apos;s answer has no end of its header</source>
        <translation>Die Antwort des Servers hat kein Header-Ende</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP</source>
        <translation>Die Antwort des Servers ist kein HTTP</translation>
    </message>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation>Der Server hat mehr als %1-mal umgeleitet</translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation>Der Server antwortete mit %1 %2</translation>
    </message>
    <message>
        <source>The server closed the connection before its answer</source>
        <translation>Der Server hat die Verbindung vor seiner Antwort geschlossen</translation>
    </message>
    <message>
        <source>The server closed the connection before the end of its answer</source>
        <translation>Der Server hat die Verbindung vor dem Ende seiner Antwort geschlossen</translation>
    </message>
</context>
<context>
    <name>plovet::ImportPlaylistDialog</name>
    <message>
        <source>Plovet - Import Playlist</source>
        <translation>Plovet – Wiedergabeliste importieren</translation>
    </message>
    <message>
        <source>Import PlayList</source>
        <translation>Wiedergabeliste importieren</translation>
    </message>
    <message>
        <source>Import a Playlist File, and start ripping...</source>
        <translation>Eine Wiedergabeliste importieren und die Aufnahme starten …</translation>
    </message>
    <message>
        <source>Open Playlist File:</source>
        <translation>Wiedergabeliste öffnen:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Playlist Contents</source>
        <translation>Inhalt der Wiedergabeliste</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation>Stream &amp;aufnehmen</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Wiedergabeliste öffnen</translation>
    </message>
    <message>
        <source>Playlist Files (*.pls *.m3u *.m3u8)</source>
        <translation>Wiedergabelisten (*.pls *.m3u *.m3u8)</translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

Please, make sure that the file exists and that you may read it.</source>
        <translation>Die Wiedergabeliste kann nicht gelesen werden!

Bitte stellen Sie sicher, dass die Datei existiert und Sie sie lesen dürfen.</translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

The file is too large to be a playlist.</source>
        <translation>Die Wiedergabeliste kann nicht gelesen werden!

Die Datei ist zu groß für eine Wiedergabeliste.</translation>
    </message>
    <message>
        <source>No Playlist Entries Found!

Please, make sure that the Playlist File is valid.</source>
        <translation>Keine Einträge in der Wiedergabeliste gefunden!

Bitte stellen Sie sicher, dass die Wiedergabeliste gültig ist.</translation>
    </message>
    <message>
        <source>Please, select a stream address first!</source>
        <translation>Bitte wählen Sie zuerst eine Stream-Adresse aus!</translation>
    </message>
    <message>
        <source>Plovet is already connected to a stream!

Would you like to cancel, and start ripping this stream?</source>
        <translation>Plovet ist bereits mit einem Stream verbunden!

Möchten Sie abbrechen und diesen Stream aufnehmen?</translation>
    </message>
    <message>
        <source>Playlist entries</source>
        <translation>Einträge der Wiedergabeliste</translation>
    </message>
</context>
<context>
    <name>plovet::LimitChooser</name>
    <message>
        <source>Please, specify how many minutes you would like to record:</source>
        <translation>Bitte geben Sie an, wie viele Minuten Sie aufnehmen möchten:</translation>
    </message>
    <message>
        <source>Please, specify how many megabytes you would like to record:</source>
        <translation>Bitte geben Sie an, wie viele Megabyte Sie aufnehmen möchten:</translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation>Plovet</translation>
    </message>
    <message>
        <source>Incorrect value entered; only numeric values are allowed!

&quot;Never Stop&quot; setting will be selected.</source>
        <translation>Ungültiger Wert! Es sind nur Zahlen erlaubt.

Die Einstellung „Nie anhalten“ wird gewählt.</translation>
    </message>
</context>
<context>
    <name>plovet::ListModel</name>
    <message>
        <source>Unable to import your favorites.
Reason: Invalid File!</source>
        <translation>Ihre Favoriten können nicht importiert werden.
Grund: Ungültige Datei!</translation>
    </message>
    <message>
        <source>Unable to import your scheduled tasks.
Reason: Invalid File!</source>
        <translation>Ihre geplanten Aufnahmen können nicht importiert werden.
Grund: Ungültige Datei!</translation>
    </message>
</context>
<context>
    <name>plovet::ListenControls</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Play the stream being recorded, from now on</source>
        <translation>Den aufgenommenen Stream ab jetzt abspielen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop listening; the recording goes on</source>
        <translation>Nicht mehr zuhören; die Aufnahme läuft weiter</translation>
    </message>
</context>
<context>
    <name>plovet::Listener</name>
    <message>
        <source>Plovet cannot play streams of the type %1</source>
        <translation>Plovet kann Streams vom Typ %1 nicht abspielen</translation>
    </message>
</context>
<context>
    <name>plovet::Loader</name>
    <message>
        <source>the session ended (%1)</source>
        <translation>die Sitzung wurde beendet (%1)</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
    </message>
</context>
<context>
    <name>plovet::MainWindow</name>
    <message>
        <source>the window was closed</source>
        <translation>das Fenster wurde geschlossen</translation>
    </message>
    <message>
        <source>Unable to open the folder %1!

The desktop has no program for folders.</source>
        <translation>Der Ordner %1 lässt sich nicht öffnen!

Die Arbeitsumgebung hat kein Programm für Ordner.</translation>
    </message>
    <message>
        <source>Status: Idle - %1</source>
        <translation>Status: Bereit – %1</translation>
    </message>
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation>Die Homepage des Senders lässt sich nicht öffnen!

Bitte stellen Sie sicher, dass ein Webbrowser installiert ist.</translation>
    </message>
    <message>
        <source>Unable to open the output file!

Please, make sure that a program that plays MP3 files is installed.</source>
        <translation>Die Ausgabedatei lässt sich nicht öffnen!

Bitte stellen Sie sicher, dass ein Programm installiert ist, das MP3-Dateien abspielt.</translation>
    </message>
</context>
<context>
    <name>plovet::NewTaskDialog</name>
    <message>
        <source>Plovet - Edit Task</source>
        <translation>Plovet – Aufnahme bearbeiten</translation>
    </message>
    <message>
        <source>Plovet - New Task</source>
        <translation>Plovet – Neue Aufnahme</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Aufnahme bearbeiten</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Neue Aufnahme</translation>
    </message>
    <message>
        <source>Change a scheduled task...</source>
        <translation>Eine geplante Aufnahme ändern …</translation>
    </message>
    <message>
        <source>Schedule a new task...</source>
        <translation>Eine neue Aufnahme planen …</translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>Stream-Informationen</translation>
    </message>
    <message>
        <source>...</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Choose the output file</source>
        <translation>Ausgabedatei wählen</translation>
    </message>
    <message>
        <source>Stream Address:</source>
        <translation>Stream-Adresse:</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Ausgabedatei:</translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>(x) Minutes</source>
        <translation>(x) Minuten</translation>
    </message>
    <message>
        <source>(x) Megabytes</source>
        <translation>(x) Megabyte</translation>
    </message>
    <message>
        <source>Never Stop</source>
        <translation>Nie anhalten</translation>
    </message>
    <message>
        <source>&amp;Start Minimized</source>
        <translation>&amp;Minimiert starten</translation>
    </message>
    <message>
        <source>&amp;Ignore &quot;Make a new file for each song&quot; setting</source>
        <translation>Einstellung „Für jeden Song eine neue Datei anlegen“ &amp;ignorieren</translation>
    </message>
    <message>
        <source>Stop After:</source>
        <translation>Anhalten nach:</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>On weekdays</source>
        <translation>An Werktagen</translation>
    </message>
    <message>
        <source>Weekly on</source>
        <translation>Wöchentlich am</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Wiederholung:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>&amp;Save Task</source>
        <translation>Aufnahme &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation>&amp;Neue Aufnahme</translation>
    </message>
    <message>
        <source>This moment has passed</source>
        <translation>Dieser Zeitpunkt ist vorbei</translation>
    </message>
    <message>
        <source>Unable to create the task!

</source>
        <translation>Die Aufnahme kann nicht geplant werden!

</translation>
    </message>
    <message>
        <source>The stream address and the output file must not contain &quot;|&quot; or a line break.</source>
        <translation>Stream-Adresse und Ausgabedatei dürfen weder „|“ noch einen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <source>The stream address must be a web address beginning with http:// or https://.</source>
        <translation>Die Stream-Adresse muss eine Webadresse sein, die mit http:// oder https:// beginnt.</translation>
    </message>
    <message>
        <source>The output file must be a file path, such as /home/you/Music/show.mp3; it must not begin with &quot;-&quot;.</source>
        <translation>Die Ausgabedatei muss ein Dateipfad sein, etwa /home/sie/Musik/sendung.mp3; sie darf nicht mit „-“ beginnen.</translation>
    </message>
    <message>
        <source>Please choose at least one day of the week.</source>
        <translation>Bitte wählen Sie mindestens einen Wochentag.</translation>
    </message>
    <message>
        <source>The start lies in the past. Please choose a later date or time.</source>
        <translation>Der Start liegt in der Vergangenheit. Bitte wählen Sie ein späteres Datum oder eine spätere Uhrzeit.</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3);;All Files (*)</source>
        <translation>MP3-Dateien (*.mp3);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.

Would you like to create it?</source>
        <translation>Der Ordner %1 existiert nicht.

Möchten Sie ihn anlegen?</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Are you sure you would like to cancel?</source>
        <translation>Möchten Sie wirklich abbrechen?</translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation>Plovet</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Starts in %1</source>
        <translation>Beginnt in %1</translation>
    </message>
    <message>
        <source>Please, specify how long to record (a number above 0), or choose &quot;Never Stop&quot;.</source>
        <translation>Bitte geben Sie an, wie lange aufgenommen werden soll (eine Zahl über 0), oder wählen Sie „Nie anhalten“.</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 Tag</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tagen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::OutputFile</name>
    <message>
        <source>The disk is full</source>
        <translation>Der Datenträger ist voll</translation>
    </message>
    <message>
        <source>The disk quota is used up</source>
        <translation>Das Speicherkontingent ist aufgebraucht</translation>
    </message>
    <message>
        <source>The output file was removed</source>
        <translation>Die Ausgabedatei wurde entfernt</translation>
    </message>
</context>
<context>
    <name>plovet::PreferencesDialog</name>
    <message>
        <source>Plovet - Preferences</source>
        <translation>Plovet – Einstellungen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Configure Program Settings...</source>
        <translation>Programmeinstellungen anpassen …</translation>
    </message>
    <message>
        <source>Choose a location for your Output Files...</source>
        <translation>Wählen Sie einen Speicherort für Ihre Ausgabedateien …</translation>
    </message>
    <message>
        <source>The specified location for your Output Files does not exist!

Please, make sure that the folder exists, or enter a new path.</source>
        <translation>Der angegebene Speicherort für Ihre Ausgabedateien existiert nicht!

Bitte stellen Sie sicher, dass der Ordner existiert, oder geben Sie einen anderen Pfad ein.</translation>
    </message>
</context>
<context>
    <name>plovet::QuitGuard</name>
    <message>
        <source>Stop and &amp;Quit</source>
        <translation>Anhalten und &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Keep recording in the tray</source>
        <translation>Im Infobereich &amp;weiter aufnehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>A recording is running. Stop it and quit?</source>
        <translation>Eine Aufnahme läuft. Anhalten und beenden?</translation>
    </message>
</context>
<context>
    <name>plovet::RecordRunner</name>
    <message>
        <source>the station changed in the stations file; it starts anew</source>
        <translation>Der Sender wurde in der Senderdatei geändert; er beginnt neu</translation>
    </message>
    <message>
        <source>the station left the stations file</source>
        <translation>Der Sender steht nicht mehr in der Senderdatei</translation>
    </message>
    <message>
        <source>the stations file is read again: %1 station(s)</source>
        <translation>Die Senderdatei wurde neu gelesen: %1 Sender</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>Signal %1</translation>
    </message>
    <message>
        <source>waiting to connect again</source>
        <translation>wartet auf neuen Verbindungsversuch</translation>
    </message>
    <message>
        <source>%1 | %2 | %3 | %4 | %5 kbit/s | %6</source>
        <translation>%1 | %2 | %3 | %4 | %5 kbit/s | %6</translation>
    </message>
    <message>
        <source>%1 stations | %2 recording | %3 waiting | %4 ended | %5</source>
        <translation>%1 Sender | %2 nehmen auf | %3 warten | %4 beendet | %5</translation>
    </message>
</context>
<context>
    <name>plovet::Recorder</name>
    <message>
        <source>Plovet is already connecting to a stream!

Would you like to cancel the connection, and connect to this stream:
%1</source>
        <translation>Plovet verbindet sich bereits mit einem Stream!

Möchten Sie diese Verbindung abbrechen und sich mit diesem Stream verbinden:
%1</translation>
    </message>
    <message>
        <source>Output File already exists!

Would you like to overwrite the existing file?</source>
        <translation>Die Ausgabedatei existiert bereits!

Möchten Sie die vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>The file of the current song was removed (%1); the next song goes into a new file</source>
        <translation>Die Datei des aktuellen Songs wurde entfernt (%1); der nächste Song kommt in eine neue Datei</translation>
    </message>
    <message>
        <source>%1; song files are cut where the titles come</source>
        <translation>%1; Songdateien werden dort geschnitten, wo die Titel eintreffen</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingEnding</name>
    <message>
        <source>Finished: %1</source>
        <translation>Fertig: %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Angehalten: %1</translation>
    </message>
    <message>
        <source>%1 Kept: %2</source>
        <translation>%1 Behalten: %2</translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation>Aufnahme beendet</translation>
    </message>
    <message>
        <source>Recording stopped</source>
        <translation>Aufnahme angehalten</translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation>Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>Recording interrupted</source>
        <translation>Aufnahme unterbrochen</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>beendet</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>unterbrochen: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingSession</name>
    <message>
        <source>The server refused the connection</source>
        <translation>Der Server hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>No server of this name was found</source>
        <translation>Es wurde kein Server mit diesem Namen gefunden</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>Der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>The network cannot reach the server</source>
        <translation>Das Netzwerk erreicht den Server nicht</translation>
    </message>
    <message>
        <source>Plovet was unable to rip this stream!</source>
        <translation>Plovet kann diesen Stream nicht aufnehmen!</translation>
    </message>
    <message>
        <source>The address must start with http:// or https://.</source>
        <translation>Die Adresse muss mit http:// oder https:// beginnen.</translation>
    </message>
    <message>
        <source>Please, make sure that all required fields are filled in.</source>
        <translation>Bitte füllen Sie alle nötigen Felder aus.</translation>
    </message>
    <message>
        <source>Reason: %1.</source>
        <translation>Grund: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.</source>
        <translation>
            <numerusform>Plovet konnte keine Verbindung zu diesem Stream herstellen! Grund: %1. Plovet hat es %n-mal versucht.</numerusform>
            <numerusform>Plovet konnte keine Verbindung zu diesem Stream herstellen! Grund: %1. Plovet hat es %n-mal versucht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Streaming Server closed the connection</source>
        <translation>Der Streaming-Server hat die Verbindung geschlossen</translation>
    </message>
    <message numerus="yes">
        <source> Plovet tried %n times.</source>
        <translation>
            <numerusform> Plovet hat es %n-mal versucht.</numerusform>
            <numerusform> Plovet hat es %n-mal versucht.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plovet was unable to connect to this stream!</source>
        <translation>Plovet konnte keine Verbindung zu diesem Stream herstellen!</translation>
    </message>
    <message>
        <source>Reason: There is no stream available on this address.</source>
        <translation>Grund: Unter dieser Adresse ist kein Stream verfügbar.</translation>
    </message>
    <message>
        <source>Reason: The stream address is not valid.</source>
        <translation>Grund: Die Stream-Adresse ist ungültig.</translation>
    </message>
    <message>
        <source>Reason: Streaming Server closed the connection.</source>
        <translation>Grund: Der Streaming-Server hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>Plovet was unable to write to the output file!</source>
        <translation>Plovet konnte nicht in die Ausgabedatei schreiben!</translation>
    </message>
    <message>
        <source>Plovet was unable to create the output file!</source>
        <translation>Plovet konnte die Ausgabedatei nicht anlegen!</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingView</name>
    <message>
        <source>[Unknown]</source>
        <translation>[Unbekannt]</translation>
    </message>
    <message>
        <source>[No Previous Song]</source>
        <translation>[Kein vorheriger Song]</translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
        <translation>Qualität: unbekannt</translation>
    </message>
    <message>
        <source>0 KB / 0:00:00 minutes.</source>
        <translation>0 KB / 0:00:00 Minuten</translation>
    </message>
    <message>
        <source>&amp;Listen!</source>
        <translation>&amp;Anhören!</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abb&amp;rechen</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Sender:</translation>
    </message>
    <message>
        <source>Songname:</source>
        <translation>Songname:</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Bitrate:</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Dateiname:</translation>
    </message>
    <message>
        <source>Data Stored: </source>
        <translation>Gespeichert: </translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>Stream-Informationen</translation>
    </message>
    <message>
        <source>View information about this stream...</source>
        <translation>Informationen zu diesem Stream …</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Datei-Informationen</translation>
    </message>
    <message>
        <source>View information about your output file...</source>
        <translation>Informationen zu Ihrer Ausgabedatei …</translation>
    </message>
    <message>
        <source>%1 / %2 minutes.</source>
        <translation>%1 / %2 Minuten</translation>
    </message>
    <message>
        <source>%1 Kbps</source>
        <translation>%1 kbit/s</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingsModel</name>
    <message>
        <source>Station</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Anhören</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingsView</name>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>What records now, and what was recorded before.</source>
        <translation>Was jetzt aufgenommen wird und was zuvor aufgenommen wurde.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>An&amp;halten</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Listen!</source>
        <translation>&amp;Anhören!</translation>
    </message>
    <message>
        <source>Record &amp;Again</source>
        <translation>&amp;Erneut aufnehmen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop listening; the recording goes on</source>
        <translation>Nicht mehr zuhören; die Aufnahme läuft weiter</translation>
    </message>
    <message>
        <source>Play this recording&apos;s stream, from now on</source>
        <translation>Den Stream dieser Aufnahme ab jetzt abspielen</translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTask</name>
    <message>
        <source>Server Address</source>
        <translation>Server-Adresse</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Ausgabedatei</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>missed: %1</source>
        <translation>verpasst: %1</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Einmal</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Täglich</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>Werktags</translation>
    </message>
    <message>
        <source>Weekly: %1</source>
        <translation>Wöchentlich: %1</translation>
    </message>
    <message>
        <source>the option &quot;%1&quot; is not one of the recorder&apos;s switches (-m, -s, -i, -v)</source>
        <translation>Die Option „%1“ gehört nicht zu den Schaltern des Rekorders (-m, -s, -i, -v)</translation>
    </message>
    <message>
        <source>the stream address is empty</source>
        <translation>Die Stream-Adresse ist leer</translation>
    </message>
    <message>
        <source>the stream address &quot;%1&quot; is not an http:// or https:// address</source>
        <translation>Die Stream-Adresse „%1“ ist keine http://- oder https://-Adresse</translation>
    </message>
    <message>
        <source>the output file is empty</source>
        <translation>Die Ausgabedatei ist leer</translation>
    </message>
    <message>
        <source>the output file &quot;%1&quot; is not a file path</source>
        <translation>Die Ausgabedatei „%1“ ist kein Dateipfad</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>„%1“ ist keine Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a task list: its first line is not &quot;%2&quot;.</source>
        <translation>„%1“ ist keine Aufnahmeliste: Ihre erste Zeile lautet nicht „%2“.</translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTasksView</name>
    <message>
        <source>View, create, or modify your scheduled tasks below...</source>
        <translation>Geplante Aufnahmen ansehen, anlegen oder ändern …</translation>
    </message>
    <message>
        <source>&amp;Delete Task</source>
        <translation>Aufnahme &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Edit Task</source>
        <translation>Aufnahme &amp;ändern</translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation>&amp;Neue Aufnahme</translation>
    </message>
    <message>
        <source>Unable to save your scheduled tasks.

The task list %1

Nothing was changed.</source>
        <translation>Ihre geplanten Aufnahmen können nicht gespeichert werden.

Die Aufnahmeliste %1

Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Some scheduled recordings did not run:

%1

Edit or delete them in the Scheduler.</source>
        <translation>Einige geplante Aufnahmen sind nicht gelaufen:

%1

Bearbeiten oder löschen Sie sie im Zeitplan.</translation>
    </message>
    <message>
        <source>Scheduled tasks</source>
        <translation>Geplante Aufnahmen</translation>
    </message>
    <message>
        <source>Delete the scheduled task?

%1</source>
        <translation>Die geplante Aufnahme löschen?

%1</translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation>Plovet</translation>
    </message>
</context>
<context>
    <name>plovet::SchedulerPage</name>
    <message>
        <source>View, create, or modify your scheduled tasks below...</source>
        <translation>Geplante Aufnahmen ansehen, anlegen oder ändern …</translation>
    </message>
</context>
<context>
    <name>plovet::SongFileNamer</name>
    <message>
        <source>Unknown title</source>
        <translation>Unbekannter Titel</translation>
    </message>
</context>
<context>
    <name>plovet::SongTagsModule</name>
    <message>
        <source>Plovet&apos;s song tags (%1) are not installed</source>
        <translation>Plovets Song-Tags (%1) sind nicht installiert</translation>
    </message>
    <message>
        <source>Plovet&apos;s song tags (%1) could not be loaded: %2</source>
        <translation>Plovets Song-Tags (%1) konnten nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s song tags (%1) belong to another version of Plovet</source>
        <translation>Plovets Song-Tags (%1) gehören zu einer anderen Plovet-Version</translation>
    </message>
</context>
<context>
    <name>plovet::SoundModule</name>
    <message>
        <source>Plovet&apos;s sound output (%1) could not be loaded: %2</source>
        <translation>Plovets Tonausgabe (%1) konnte nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s sound output (%1) belongs to another version of Plovet</source>
        <translation>Plovets Tonausgabe (%1) gehört zu einer anderen Plovet-Version</translation>
    </message>
    <message>
        <source>Plovet&apos;s sound output (%1) is not installed</source>
        <translation>Plovets Tonausgabe (%1) ist nicht installiert</translation>
    </message>
</context>
<context>
    <name>plovet::SoundOutput</name>
    <message>
        <source>No sound device was found</source>
        <translation>Es wurde kein Audiogerät gefunden</translation>
    </message>
    <message>
        <source>The sound device stopped playing</source>
        <translation>Das Audiogerät hat die Wiedergabe beendet</translation>
    </message>
    <message>
        <source>The sound device could not be opened</source>
        <translation>Das Audiogerät konnte nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>plovet::StationBrowser</name>
    <message>
        <source>&amp;Try again</source>
        <translation>&amp;Erneut versuchen</translation>
    </message>
    <message>
        <source>Open in &amp;browser</source>
        <translation>Im Bro&amp;wser öffnen</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: this copy of Plovet has no web view.</source>
        <translation>Das Online-Senderverzeichnis kann nicht angezeigt werden: Diese Plovet-Ausgabe hat keine Webansicht.</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view could not be loaded (%1).</source>
        <translation>Das Online-Senderverzeichnis kann nicht angezeigt werden: Die Webansicht konnte nicht geladen werden (%1).</translation>
    </message>
    <message>
        <source>Loading Shoutcast Directory...</source>
        <translation>Shoutcast-Verzeichnis wird geladen …</translation>
    </message>
</context>
<context>
    <name>plovet::StationDirectory</name>
    <message>
        <source>No connection to the station directory</source>
        <translation>Keine Verbindung zum Senderverzeichnis</translation>
    </message>
    <message>
        <source>The station directory sent an answer that cannot be read</source>
        <translation>Das Senderverzeichnis hat eine unlesbare Antwort geschickt</translation>
    </message>
    <message>
        <source>The station directory sent an answer that is too large</source>
        <translation>Das Senderverzeichnis hat eine zu große Antwort geschickt</translation>
    </message>
</context>
<context>
    <name>plovet::StationJob</name>
    <message>
        <source>could not connect: </source>
        <translation>Keine Verbindung möglich: </translation>
    </message>
    <message>
        <source>%1 exists and is kept; recording into %2</source>
        <translation>%1 existiert und bleibt erhalten; die Aufnahme geht nach %2</translation>
    </message>
    <message>
        <source>the stream broke; reconnecting (attempt %1)</source>
        <translation>Der Stream ist abgebrochen; neuer Verbindungsversuch (Versuch %1)</translation>
    </message>
    <message>
        <source>the time window is over</source>
        <translation>Das Zeitfenster ist vorbei</translation>
    </message>
    <message>
        <source>the minute limit is reached</source>
        <translation>Die Minutengrenze ist erreicht</translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation>Die Megabyte-Grenze ist erreicht</translation>
    </message>
    <message>
        <source>waiting for %1 (%2 minutes)</source>
        <translation>Warten bis %1 (%2 Minuten)</translation>
    </message>
    <message>
        <source>%1 is older than %2 day(s) and is deleted</source>
        <translation>%1 ist älter als %2 Tag(e) und wird gelöscht</translation>
    </message>
    <message>
        <source>interrupted (%1) while waiting to connect again; the last attempt: %2</source>
        <translation>Unterbrochen (%1), während auf einen neuen Verbindungsversuch gewartet wurde; der letzte Versuch: %2</translation>
    </message>
    <message>
        <source>interrupted (%1)</source>
        <translation>Unterbrochen (%1)</translation>
    </message>
    <message>
        <source>; ended early: %1 of the window left</source>
        <translation>; vorzeitig beendet: %1 des Zeitfensters übrig</translation>
    </message>
    <message>
        <source>; ended early: %1 of %2 min recorded</source>
        <translation>; vorzeitig beendet: %1 von %2 Minuten aufgenommen</translation>
    </message>
    <message>
        <source>within the give-up time of %1 min</source>
        <translation>innerhalb der Aufgabezeit von %1 Minuten</translation>
    </message>
    <message>
        <source>within the time window</source>
        <translation>innerhalb des Zeitfensters</translation>
    </message>
    <message>
        <source>within the minute limit</source>
        <translation>innerhalb der Minutengrenze</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (attempt %3)</source>
        <translation>%1; neuer Versuch in %2 s (Versuch %3)</translation>
    </message>
    <message>
        <source>could not connect %1 (%2 attempt(s)), the last: %3</source>
        <translation>Keine Verbindung %1 (%2 Versuch(e)), der letzte: %3</translation>
    </message>
    <message>
        <source>could not connect before %1 (%2 attempt(s)), the last: %3</source>
        <translation>Keine Verbindung vor %1 (%2 Versuch(e)), der letzte: %3</translation>
    </message>
    <message>
        <source>the server ended the stream before the limit was reached</source>
        <translation>Der Server hat den Stream beendet, bevor die Grenze erreicht war</translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation>Der Server hat den Stream beendet</translation>
    </message>
    <message>
        <source>could not connect (%1 attempt(s)), the last: %2</source>
        <translation>Keine Verbindung (%1 Versuch(e)), der letzte: %2</translation>
    </message>
    <message>
        <source>%1 of audio in total in %2</source>
        <translation>insgesamt %1 Audio in %2</translation>
    </message>
    <message>
        <source>no audio recorded</source>
        <translation>keine Audiodaten aufgenommen</translation>
    </message>
    <message>
        <source>%1 of audio in %2</source>
        <translation>%1 Audio in %2</translation>
    </message>
    <message>
        <source>no file written</source>
        <translation>keine Datei geschrieben</translation>
    </message>
</context>
<context>
    <name>plovet::StationPlayer</name>
    <message>
        <source>A recording is running: stop it to play another station</source>
        <translation>Eine Aufnahme läuft: Beenden Sie sie, um einen anderen Sender abzuspielen</translation>
    </message>
    <message>
        <source>The stream address is not valid</source>
        <translation>Die Stream-Adresse ist ungültig</translation>
    </message>
    <message>
        <source>Reconnecting to %1…</source>
        <translation>Neue Verbindung zu %1 …</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Verbindung zu %1 …</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Wiedergabe von %1</translation>
    </message>
    <message>
        <source>Playing %1: %2</source>
        <translation>Wiedergabe von %1: %2</translation>
    </message>
    <message>
        <source>There is no stream available on this address</source>
        <translation>Unter dieser Adresse ist kein Stream verfügbar</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>Der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>%1 stopped playing: %2</source>
        <translation>Wiedergabe von %1 beendet: %2</translation>
    </message>
</context>
<context>
    <name>plovet::StationResultsModel</name>
    <message>
        <source>HTTP Live Streaming: the station sends a playlist of short pieces</source>
        <translation>HTTP Live Streaming: Der Sender schickt eine Wiedergabeliste aus kurzen Stücken</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Tags</translation>
    </message>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>kbit/s</source>
        <translation>kbit/s</translation>
    </message>
    <message>
        <source>Votes</source>
        <translation>Stimmen</translation>
    </message>
    <message>
        <source>Clicks</source>
        <translation>Klicks</translation>
    </message>
    <message>
        <source>HLS</source>
        <translation>HLS</translation>
    </message>
</context>
<context>
    <name>plovet::StationSearchView</name>
    <message>
        <source>Station name</source>
        <translation>Sendername</translation>
    </message>
    <message>
        <source>Genre or tag</source>
        <translation>Genre oder Tag</translation>
    </message>
    <message>
        <source>Any codec</source>
        <translation>Alle Codecs</translation>
    </message>
    <message>
        <source>Any bit rate</source>
        <translation>Alle Bitraten</translation>
    </message>
    <message>
        <source>%1+ kbit/s</source>
        <translation>ab %1 kbit/s</translation>
    </message>
    <message>
        <source>Sort by votes</source>
        <translation>Nach Stimmen sortieren</translation>
    </message>
    <message>
        <source>Sort by popularity (clicks)</source>
        <translation>Nach Beliebtheit (Klicks) sortieren</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>&amp;Aufnehmen</translation>
    </message>
    <message>
        <source>Add to Fa&amp;vorites</source>
        <translation>Zu Fa&amp;voriten hinzufügen</translation>
    </message>
    <message>
        <source>Add to &amp;Scheduler</source>
        <translation>In den &amp;Zeitplan</translation>
    </message>
    <message>
        <source>&amp;Open Homepage</source>
        <translation>Home&amp;page öffnen</translation>
    </message>
    <message>
        <source>&amp;More results</source>
        <translation>&amp;Mehr Ergebnisse</translation>
    </message>
    <message>
        <source>&amp;Try again</source>
        <translation>&amp;Erneut versuchen</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft …</translation>
    </message>
    <message>
        <source>No stations found.</source>
        <translation>Keine Sender gefunden.</translation>
    </message>
    <message>
        <source>1 station</source>
        <translation>1 Sender</translation>
    </message>
    <message>
        <source>%1 stations</source>
        <translation>%1 Sender</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Gefundene Sender</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Ab&amp;spielen</translation>
    </message>
    <message>
        <source>Listen to the station without recording it</source>
        <translation>Den Sender anhören, ohne ihn aufzunehmen</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>&amp;Stoppen</translation>
    </message>
</context>
<context>
    <name>plovet::StationSpec</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Record into FILE (an existing file is kept; the recording then goes to a dated name beside it).</source>
        <translation>In DATEI aufnehmen (eine vorhandene Datei bleibt erhalten; die Aufnahme geht dann unter einem datierten Namen daneben).</translation>
    </message>
    <message>
        <source>Record a new file for each song into DIR.</source>
        <translation>Für jeden Song eine neue Datei in ORDNER anlegen.</translation>
    </message>
    <message>
        <source>Stop after N minutes.</source>
        <translation>Nach N Minuten anhalten.</translation>
    </message>
    <message>
        <source>Stop after N megabytes of audio.</source>
        <translation>Nach N Megabyte Audio anhalten.</translation>
    </message>
    <message>
        <source>Write no tags into the files.</source>
        <translation>Keine Tags in die Dateien schreiben.</translation>
    </message>
    <message>
        <source>Do not reconnect when the stream breaks.</source>
        <translation>Nicht neu verbinden, wenn der Stream abbricht.</translation>
    </message>
    <message>
        <source>Give up reconnecting after N minutes without audio (default 10).</source>
        <translation>Wiederverbinden nach N Minuten ohne Audio aufgeben (Vorgabe 10).</translation>
    </message>
    <message>
        <source>Of an HLS stream&apos;s variants, record the one with the highest bandwidth up to N kbit/s (default: the highest).</source>
        <translation>Von den Varianten eines HLS-Streams die mit der höchsten Bandbreite bis N kbit/s aufnehmen (Vorgabe: die höchste).</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>Nur Fehler ausgeben.</translation>
    </message>
    <message>
        <source>Print one JSON object per event.</source>
        <translation>Ein JSON-Objekt je Ereignis ausgeben.</translation>
    </message>
    <message>
        <source>Record every station listed in FILE (see the manual).</source>
        <translation>Alle Sender aufnehmen, die in DATEI stehen (siehe Handbuch).</translation>
    </message>
    <message>
        <source>Only check the stations file FILE: exit 0 when it is good, 2 with one line per mistake.</source>
        <translation>Nur die Senderdatei DATEI prüfen: Status 0, wenn sie in Ordnung ist, 2 mit einer Zeile je Fehler.</translation>
    </message>
    <message>
        <source>The stream&apos;s address.</source>
        <translation>Die Adresse des Streams.</translation>
    </message>
    <message>
        <source>Record only the stations of FILE&apos;s share K of N (0 &lt;= K &lt; N), for N processes over one stations file.</source>
        <translation>Nur die Sender des Anteils K von N der DATEI aufnehmen (0 &lt;= K &lt; N), für N Prozesse über eine Senderdatei.</translation>
    </message>
    <message>
        <source>As --shard K/N, K being the number that ends the host name (plovet-record-2: 2).</source>
        <translation>Wie --shard K/N, wobei K die Zahl am Ende des Hostnamens ist (plovet-record-2: 2).</translation>
    </message>
    <message>
        <source>Serve /healthz and /metrics (Prometheus) over HTTP on [ADDRESS:]PORT (127.0.0.1 when only a port is given).</source>
        <translation>/healthz und /metrics (Prometheus) per HTTP auf [ADRESSE:]PORT anbieten (127.0.0.1, wenn nur ein Port angegeben ist).</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>--%1 ist mehr als einmal angegeben.</translation>
    </message>
    <message>
        <source>--quiet and --json exclude each other.</source>
        <translation>--quiet und --json schließen einander aus.</translation>
    </message>
    <message>
        <source>--listen wants [ADDRESS:]PORT, such as 9100 or 0.0.0.0:9100, not &quot;%1&quot;.</source>
        <translation>--listen erwartet [ADRESSE:]PORT, etwa 9100 oder 0.0.0.0:9100, nicht „%1“.</translation>
    </message>
    <message>
        <source>--%1 shares out the stations of a stations file; give --config FILE.</source>
        <translation>--%1 verteilt die Sender einer Senderdatei; geben Sie --config DATEI an.</translation>
    </message>
    <message>
        <source>--shard and --shard-from-hostname exclude each other.</source>
        <translation>--shard und --shard-from-hostname schließen einander aus.</translation>
    </message>
    <message>
        <source>--shard wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3, not &quot;%2&quot;.</source>
        <translation>--shard erwartet K/N mit 0 &lt;= K &lt; N &lt;= %1, etwa 0/3, nicht „%2“.</translation>
    </message>
    <message>
        <source>--shard-from-hostname wants the number of shards, 1 to %1, not &quot;%2&quot;.</source>
        <translation>--shard-from-hostname erwartet die Anzahl der Anteile, 1 bis %1, nicht „%2“.</translation>
    </message>
    <message>
        <source>--shard-from-hostname %1: the host name &quot;%2&quot; does not end in a number below %1.</source>
        <translation>--shard-from-hostname %1: Der Hostname „%2“ endet nicht auf einer Zahl unter %1.</translation>
    </message>
    <message>
        <source>--check only checks a stations file; --listen, --shard and --shard-from-hostname cannot be given with it.</source>
        <translation>--check prüft nur eine Senderdatei; --listen, --shard und --shard-from-hostname können damit nicht angegeben werden.</translation>
    </message>
    <message>
        <source>--check only checks a stations file; --%1 cannot be given with it.</source>
        <translation>--check prüft nur eine Senderdatei; --%1 kann damit nicht angegeben werden.</translation>
    </message>
    <message>
        <source>--check takes no URL.</source>
        <translation>--check nimmt keine URL.</translation>
    </message>
    <message>
        <source>%1: %2 station(s), no mistakes found.
</source>
        <translation>%1: %2 Sender, keine Fehler gefunden.
</translation>
    </message>
    <message>
        <source>--config takes the stations&apos; settings from its file; --%1 cannot be given with it.</source>
        <translation>--config nimmt die Einstellungen der Sender aus seiner Datei; --%1 kann damit nicht angegeben werden.</translation>
    </message>
    <message>
        <source>--config takes no URL.</source>
        <translation>--config nimmt keine URL.</translation>
    </message>
    <message>
        <source>No stream address given (plovet-record --help shows the usage).</source>
        <translation>Keine Stream-Adresse angegeben (plovet-record --help zeigt die Verwendung).</translation>
    </message>
    <message>
        <source>One stream address only; &quot;%1&quot; is one too many.</source>
        <translation>Nur eine Stream-Adresse; „%1“ ist eine zu viel.</translation>
    </message>
    <message>
        <source>The stream address is empty.</source>
        <translation>Die Stream-Adresse ist leer.</translation>
    </message>
    <message>
        <source>Give one output: -o FILE or --per-song DIR.</source>
        <translation>Geben Sie genau eine Ausgabe an: -o DATEI oder --per-song ORDNER.</translation>
    </message>
    <message>
        <source>The output file name is empty.</source>
        <translation>Der Name der Ausgabedatei ist leer.</translation>
    </message>
    <message>
        <source>The per-song folder name is empty.</source>
        <translation>Der Name des Song-Ordners ist leer.</translation>
    </message>
    <message>
        <source>--minutes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--minutes erwartet eine Zahl größer als 0, nicht „%1“.</translation>
    </message>
    <message>
        <source>--megabytes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--megabytes erwartet eine Zahl größer als 0, nicht „%1“.</translation>
    </message>
    <message>
        <source>--hls-bandwidth wants kbit/s, a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--hls-bandwidth erwartet kbit/s, eine Zahl größer als 0, nicht „%1“.</translation>
    </message>
    <message>
        <source>--give-up wants a number of minutes, 0 or more, not &quot;%1&quot;.</source>
        <translation>--give-up erwartet eine Anzahl Minuten, 0 oder mehr, nicht „%1“.</translation>
    </message>
    <message>
        <source>--give-up and --no-reconnect exclude each other.</source>
        <translation>--give-up und --no-reconnect schließen einander aus.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2 ist kein Ordner.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not writable.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2 ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>file=: %1</source>
        <translation>file=: %1</translation>
    </message>
    <message>
        <source>utc= wants yes or no.</source>
        <translation>utc= erwartet yes oder no.</translation>
    </message>
    <message>
        <source>split-every= wants whole minutes, 1 to 1440.</source>
        <translation>split-every= erwartet ganze Minuten, 1 bis 1440.</translation>
    </message>
    <message>
        <source>split-every= cuts one file= into parts; per-song= makes a file per song already.</source>
        <translation>split-every= teilt eine file= in Stücke; per-song= legt schon eine Datei je Song an.</translation>
    </message>
    <message>
        <source>keep-days= wants whole days, 1 or more.</source>
        <translation>keep-days= erwartet ganze Tage, 1 oder mehr.</translation>
    </message>
    <message>
        <source>keep-days= deletes the files of a file= name; per-song= files have no such name.</source>
        <translation>keep-days= löscht die Dateien eines file=-Namens; per-song=-Dateien haben keinen solchen Namen.</translation>
    </message>
    <message>
        <source>the stations file %1 is larger than %2 KiB.</source>
        <translation>Die Senderdatei %1 ist größer als %2 KiB.</translation>
    </message>
    <message>
        <source>cannot read the stations file %1.</source>
        <translation>Die Senderdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>a station cannot be named [General]: that name holds the file&apos;s top-level keys; rename the section.</source>
        <translation>Ein Sender darf nicht [General] heißen: Dieser Name enthält die allgemeinen Schlüssel der Datei; benennen Sie den Abschnitt um.</translation>
    </message>
    <message>
        <source>the section is written more than once (lines %1); each station needs a name of its own.</source>
        <translation>Der Abschnitt steht mehr als einmal in der Datei (Zeilen %1); jeder Sender braucht einen eigenen Namen.</translation>
    </message>
    <message>
        <source>the file is not in the INI format.</source>
        <translation>Die Datei ist nicht im INI-Format.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands outside a [station] section.</source>
        <translation>„%1“ steht außerhalb eines [Sender]-Abschnitts.</translation>
    </message>
    <message>
        <source>shard= wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3.</source>
        <translation>shard= erwartet K/N mit 0 &lt;= K &lt; N &lt;= %1, etwa 0/3.</translation>
    </message>
    <message>
        <source>no station is listed.</source>
        <translation>Es ist kein Sender eingetragen.</translation>
    </message>
    <message>
        <source>a station name must not contain &quot;/&quot;.</source>
        <translation>Ein Sendername darf kein „/“ enthalten.</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;.</source>
        <translation>Unbekannter Schlüssel „%1“.</translation>
    </message>
    <message>
        <source>url= is missing.</source>
        <translation>url= fehlt.</translation>
    </message>
    <message>
        <source>url= wants an http:// or https:// address, not &quot;%1&quot;.</source>
        <translation>url= erwartet eine http://- oder https://-Adresse, nicht „%1“.</translation>
    </message>
    <message>
        <source>give one of file= and per-song=.</source>
        <translation>Geben Sie genau eines von file= und per-song= an.</translation>
    </message>
    <message>
        <source>%1 is already the output of another station.</source>
        <translation>%1 ist schon die Ausgabe eines anderen Senders.</translation>
    </message>
    <message>
        <source>minutes= wants a number greater than 0.</source>
        <translation>minutes= erwartet eine Zahl größer als 0.</translation>
    </message>
    <message>
        <source>megabytes= wants a number greater than 0.</source>
        <translation>megabytes= erwartet eine Zahl größer als 0.</translation>
    </message>
    <message>
        <source>a time window needs both at= and for=.</source>
        <translation>Ein Zeitfenster braucht sowohl at= als auch for=.</translation>
    </message>
    <message>
        <source>at= wants a time of day such as 23:00.</source>
        <translation>at= erwartet eine Uhrzeit wie 23:00.</translation>
    </message>
    <message>
        <source>for= wants minutes, more than 0 and at most 1440.</source>
        <translation>for= erwartet Minuten, mehr als 0 und höchstens 1440.</translation>
    </message>
    <message>
        <source>tags= wants yes or no.</source>
        <translation>tags= erwartet yes oder no.</translation>
    </message>
    <message>
        <source>reconnect= wants yes or no.</source>
        <translation>reconnect= erwartet yes oder no.</translation>
    </message>
    <message>
        <source>give-up= wants a number of minutes, 0 or more.</source>
        <translation>give-up= erwartet eine Anzahl Minuten, 0 oder mehr.</translation>
    </message>
    <message>
        <source>stall= wants seconds, more than 0 and at most 3600.</source>
        <translation>stall= erwartet Sekunden, mehr als 0 und höchstens 3600.</translation>
    </message>
    <message>
        <source>min-song= wants seconds, 0 or more and at most 3600.</source>
        <translation>min-song= erwartet Sekunden, 0 oder mehr und höchstens 3600.</translation>
    </message>
    <message>
        <source>cut-adjust= wants seconds, from -30 to 30.</source>
        <translation>cut-adjust= erwartet Sekunden, von -30 bis 30.</translation>
    </message>
</context>
<context>
    <name>plovet::StationsPage</name>
    <message>
        <source>Find Stations</source>
        <translation>Sender suchen</translation>
    </message>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation>Sehen Sie sich Ihre Favoriten in der Liste unten an oder ändern Sie sie …</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>Online Stations</source>
        <translation>Online-Sender</translation>
    </message>
</context>
<context>
    <name>plovet::Statistics</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 KB</translation>
    </message>
    <message>
        <source>Quality Indicator: Low</source>
        <translation>Qualität: niedrig</translation>
    </message>
    <message>
        <source>Quality Indicator: Average</source>
        <translation>Qualität: mittel</translation>
    </message>
    <message>
        <source>Quality Indicator: High</source>
        <translation>Qualität: hoch</translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
        <translation>Qualität: unbekannt</translation>
    </message>
</context>
<context>
    <name>plovet::StatusClock</name>
    <message>
        <source>Status: Idle</source>
        <translation>Status: Bereit</translation>
    </message>
    <message>
        <source>Status: Idle - %1</source>
        <translation>Status: Bereit – %1</translation>
    </message>
    <message>
        <source>Status: Connecting...</source>
        <translation>Status: Verbinde …</translation>
    </message>
    <message>
        <source>Status: Connected</source>
        <translation>Status: Verbunden</translation>
    </message>
</context>
<context>
    <name>plovet::StreamCapture</name>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation>Der Server hat mehr als %1-mal umgeleitet</translation>
    </message>
    <message>
        <source>The server redirected to an address that cannot be used (%1)</source>
        <translation>Der Server hat auf eine unbrauchbare Adresse umgeleitet (%1)</translation>
    </message>
    <message>
        <source>the station announces metadata but sends none</source>
        <translation>Der Sender kündigt Metadaten an, sendet aber keine</translation>
    </message>
    <message>
        <source>the station&apos;s metadata is out of step; the bytes are recorded as audio</source>
        <translation>Die Metadaten des Senders sind aus dem Takt; die Bytes werden als Audio aufgenommen</translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation>Der Server antwortete mit %1 %2</translation>
    </message>
    <message>
        <source>The address is a web page, not a stream</source>
        <translation>Die Adresse ist eine Webseite, kein Stream</translation>
    </message>
    <message>
        <source>The address is not an audio stream</source>
        <translation>Die Adresse ist kein Audio-Stream</translation>
    </message>
    <message>
        <source>The address is not an audio stream (Content-Type %1)</source>
        <translation>Die Adresse ist kein Audio-Stream (Content-Type %1)</translation>
    </message>
    <message>
        <source>The playlist is larger than %1 bytes</source>
        <translation>Die Wiedergabeliste ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>The playlist names no stream</source>
        <translation>Die Wiedergabeliste nennt keinen Stream</translation>
    </message>
    <message>
        <source>The playlist names playlists more than %1 deep</source>
        <translation>Die Wiedergabeliste verweist über mehr als %1 Ebenen auf weitere Wiedergabelisten</translation>
    </message>
</context>
<context>
    <name>plovet::StreamDecoder</name>
    <message>
        <source>This FFmpeg has no decoder for the stream</source>
        <translation>Dieses FFmpeg hat keinen Decoder für den Stream</translation>
    </message>
    <message>
        <source>The stream&apos;s decoder could not be started</source>
        <translation>Der Decoder des Streams konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>This stream&apos;s codec cannot be decoded</source>
        <translation>Der Codec dieses Streams lässt sich nicht decodieren</translation>
    </message>
    <message>
        <source>FFmpeg&apos;s decoders could not be loaded: %1</source>
        <translation>Die Decoder von FFmpeg konnten nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>plovet::StreamSocket</name>
    <message>
        <source>Connection timed out</source>
        <translation>Zeitüberschreitung der Verbindung</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 s</source>
        <translation>Der Server hat %1 s lang nichts gesendet</translation>
    </message>
    <message>
        <source>the server sent less than %1 bytes in %2 s</source>
        <translation>Der Server hat in %2 s weniger als %1 Byte gesendet</translation>
    </message>
</context>
<context>
    <name>plovet::TaskRunner</name>
    <message>
        <source>its repetition &quot;%1&quot; cannot be read</source>
        <translation>ihre Wiederholung „%1“ ist nicht lesbar</translation>
    </message>
    <message>
        <source>its date and time &quot;%1&quot; cannot be read</source>
        <translation>ihr Datum und ihre Uhrzeit „%1“ sind nicht lesbar</translation>
    </message>
    <message>
        <source>Scheduled recording failed</source>
        <translation>Geplante Aufnahme fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>Scheduled recording started late</source>
        <translation>Geplante Aufnahme verspätet gestartet</translation>
    </message>
    <message numerus="yes">
        <source>%1 was due at %2; it records the remaining %n min.</source>
        <translation>
            <numerusform>%1 war für %2 geplant; es wird die verbleibende %n Minute aufgenommen.</numerusform>
            <numerusform>%1 war für %2 geplant; es werden die verbleibenden %n Minuten aufgenommen.</numerusform>
        </translation>
    </message>
    <message>
        <source>it was due at %1, %2</source>
        <translation>sie war für %1 geplant, %2</translation>
    </message>
    <message>
        <source>Scheduled recording missed</source>
        <translation>Geplante Aufnahme verpasst</translation>
    </message>
    <message>
        <source>%1 was due at %2, %3.</source>
        <translation>%1 war für %2 geplant, %3.</translation>
    </message>
    <message>
        <source>the recorder &quot;%1&quot; could not be started</source>
        <translation>Der Rekorder „%1“ konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>%1: the recorder could not be started.</source>
        <translation>%1: Der Rekorder konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>when the scheduler was not running</source>
        <translation>als der Zeitplaner nicht lief</translation>
    </message>
    <message>
        <source>which the clock passed over when the time zone changed from %1 to %2</source>
        <translation>was die Uhr übersprungen hat, als die Zeitzone von %1 auf %2 wechselte</translation>
    </message>
    <message>
        <source>Unexpected Error Occured!

Your scheduled tasks cannot be executed.</source>
        <translation>Unerwarteter Fehler!

Ihre geplanten Aufnahmen können nicht ausgeführt werden.</translation>
    </message>
</context>
<context>
    <name>plovet::TimedFileName</name>
    <message>
        <source>a &quot;%&quot; ends the name; write %% for a &quot;%&quot; itself.</source>
        <translation>Ein „%“ beendet den Namen; schreiben Sie %% für ein „%“ selbst.</translation>
    </message>
    <message>
        <source>&quot;%%1&quot; is no date or time field; the fields are %Y %y %m %d %j %H %M %S %F and %% for a &quot;%&quot; itself.</source>
        <translation>„%%1“ ist kein Datums- oder Zeitfeld; die Felder sind %Y %y %m %d %j %H %M %S %F und %% für ein „%“ selbst.</translation>
    </message>
</context>
<context>
    <name>plovet::TipsDialog</name>
    <message>
        <source>Unable to load Tips File!
Please, re-install Plovet.</source>
        <translation>Die Tipps-Datei kann nicht geladen werden!
Bitte installieren Sie Plovet neu.</translation>
    </message>
    <message>
        <source>Plovet - Tips and Tricks</source>
        <translation>Plovet – Tipps und Tricks</translation>
    </message>
    <message>
        <source>Tips and Tricks</source>
        <translation>Tipps und Tricks</translation>
    </message>
    <message>
        <source>Did you know that...</source>
        <translation>Wussten Sie schon …</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>&amp;Show at startup</source>
        <translation>Beim Start an&amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>plovet::TrayPresence</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Stop recording</source>
        <translation>Aufnahme &amp;stoppen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>&lt;Click to Restore&gt;</source>
        <translation>&lt;Zum Wiederherstellen klicken&gt;</translation>
    </message>
    <message>
        <source>&amp;Stop all recordings</source>
        <translation>Alle Aufnahmen &amp;anhalten</translation>
    </message>
</context>
<context>
    <name>plovet::WebViewPlugin</name>
    <message>
        <source>The online station directory cannot be shown: the web view does not run for the root user.</source>
        <translation>Das Online-Senderverzeichnis kann nicht angezeigt werden: Die Webansicht läuft nicht für den Benutzer root.</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view&apos;s helper program is not installed.</source>
        <translation>Das Online-Senderverzeichnis kann nicht angezeigt werden: Das Hilfsprogramm der Webansicht ist nicht installiert.</translation>
    </message>
    <message>
        <source>The online station directory cannot be reached. Check the connection to the internet.</source>
        <translation>Das Online-Senderverzeichnis ist nicht erreichbar. Bitte prüfen Sie die Internetverbindung.</translation>
    </message>
    <message>
        <source>The online station directory stopped working.</source>
        <translation>Das Online-Senderverzeichnis funktioniert nicht mehr.</translation>
    </message>
</context>
<context>
    <name>plovet::WindowCommands</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation>Stream &amp;aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Import PlayList</source>
        <translation>Wiedergabeliste &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation>Zu &amp;Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Stations</source>
        <translation>&amp;Sender</translation>
    </message>
    <message>
        <source>Scheduled &amp;Tasks</source>
        <translation>&amp;Zeitplan</translation>
    </message>
    <message>
        <source>&amp;Recordings</source>
        <translation>A&amp;ufnahmen</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Tips and Tricks</source>
        <translation>&amp;Tipps und Tricks</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Plovet</translation>
    </message>
    <message>
        <source>Show &amp;Log</source>
        <translation>&amp;Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation>Stream aufnehmen</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Aufnahmen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Version: 2.0</source>
        <translation>Version: 2.0</translation>
    </message>
    <message>
        <source>Status: Idle</source>
        <translation>Status: Bereit</translation>
    </message>
</context>
<context>
    <name>plovet::WindowRecording</name>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Status: Waiting to connect again (attempt %1)…</source>
        <translation>Status: Warten auf neuen Verbindungsversuch (Versuch %1) …</translation>
    </message>
    <message>
        <source>Reconnecting (attempt %1)…</source>
        <translation>Neue Verbindung (Versuch %1) …</translation>
    </message>
    <message>
        <source>Plovet did not start the recording.</source>
        <translation>Plovet hat die Aufnahme nicht gestartet.</translation>
    </message>
    <message>
        <source>ended early after %1: %2</source>
        <translation>nach %1 vorzeitig beendet: %2</translation>
    </message>
    <message>
        <source>; it resumes for the %1 min left when the scheduler next starts</source>
        <translation>; sie wird für die restlichen %1 Minuten fortgesetzt, sobald der Zeitplaner das nächste Mal startet</translation>
    </message>
    <message>
        <source>Scheduled recording %1</source>
        <translation>Geplante Aufnahme %1</translation>
    </message>
    <message>
        <source>waiting to connect (attempt %1)</source>
        <translation>wartet auf Verbindung (Versuch %1)</translation>
    </message>
    <message>
        <source>reconnecting %1</source>
        <translation>verbindet erneut (%1)</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>nimmt auf</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>verbindet</translation>
    </message>
</context>
</TS>
