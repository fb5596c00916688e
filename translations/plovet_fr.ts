<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>PreferencesBody</name>
    <message>
        <source>Startup</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Remember last used stream address</source>
        <translation>Se souvenir de la dernière adresse de flux utilisée</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Make a new file for each song</source>
        <translation>Créer un nouveau fichier pour chaque chanson</translation>
    </message>
    <message>
        <source>Location for Output Files:</source>
        <translation>Emplacement des fichiers enregistrés&#xa0;:</translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation>Choisir l’emplacement</translation>
    </message>
    <message>
        <source>...</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Note: a new mp3-file will be written as the songname changes. These files will be saved to the path entered above. Depending on the stream, overlapping can occur!</source>
        <translation>Remarque&#xa0;: un nouveau fichier MP3 est créé à chaque changement de titre. Ces fichiers sont enregistrés dans le dossier indiqué ci-dessus. Selon le flux, les chansons peuvent se chevaucher&#xa0;!</translation>
    </message>
    <message>
        <source>Artist, title, station, genre and date, for music players and libraries</source>
        <translation>Artiste, titre, station, genre et date, pour les lecteurs et bibliothèques musicales</translation>
    </message>
    <message>
        <source>Write tags to song files</source>
        <translation>Écrire les étiquettes dans les fichiers des chansons</translation>
    </message>
    <message>
        <source>The song already playing at the start is not kept, so that only whole songs remain</source>
        <translation>La chanson déjà en cours au démarrage n’est pas conservée, pour ne garder que des chansons complètes</translation>
    </message>
    <message>
        <source>Skip the partial first song</source>
        <translation>Ignorer la première chanson incomplète</translation>
    </message>
    <message>
        <source>Shortest song with a file of its own (seconds):</source>
        <translation>Chanson la plus courte ayant son propre fichier (secondes)&#xa0;:</translation>
    </message>
    <message>
        <source>A song shorter than this stays in the file before it, so that a station changing its title every moment makes no files</source>
        <translation>Une chanson plus courte reste dans le fichier précédent, pour qu’une station qui change de titre à tout instant ne crée pas de fichiers</translation>
    </message>
    <message>
        <source>The recording goes on in the same file after the connection is back</source>
        <translation>L’enregistrement reprend dans le même fichier une fois la connexion rétablie</translation>
    </message>
    <message>
        <source>Reconnect when the stream drops</source>
        <translation>Se reconnecter quand le flux est interrompu</translation>
    </message>
    <message>
        <source>Give up reconnecting after (minutes):</source>
        <translation>Abandonner la reconnexion après (minutes)&#xa0;:</translation>
    </message>
    <message>
        <source>Reconnect after silence of (seconds):</source>
        <translation>Se reconnecter après un silence de (secondes)&#xa0;:</translation>
    </message>
    <message>
        <source>A connection that brings no byte for this long counts as dropped</source>
        <translation>Une connexion qui n’apporte aucun octet pendant cette durée est considérée comme perdue</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source>Always on Top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Minimize to System Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Any country</source>
        <translation>Tous les pays</translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation>Vous êtes déjà connecté à un flux&#xa0;!

Cliquez sur le bouton «&#xa0;Enregistrer le flux&#xa0;» pour en savoir plus.</translation>
    </message>
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation>Impossible d’ouvrir le site web de la station&#xa0;!

Veuillez vérifier qu’un navigateur web est installé.</translation>
    </message>
</context>
<context>
    <name>plovet::AboutDialog</name>
    <message>
        <source>About Plovet</source>
        <translation>À propos de Plovet</translation>
    </message>
    <message>
        <source>View Program Information...</source>
        <translation>Informations sur le programme…</translation>
    </message>
    <message>
        <source>Plovet v2.0</source>
        <translation>Plovet v2.0</translation>
    </message>
    <message>
        <source>Copyright © the Plovet developers. Free to use and share.</source>
        <translation>Copyright © les développeurs de Plovet. Libre d’utilisation et de partage.</translation>
    </message>
    <message>
        <source>Records internet radio streams (SHOUTcast and compatible) to MP3 files.</source>
        <translation>Enregistre les flux de radio internet (SHOUTcast et compatibles) en fichiers MP3.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>plovet::AddressView</name>
    <message>
        <source>Stream Address</source>
        <translation>Adresse du flux</translation>
    </message>
    <message>
        <source>Output Location</source>
        <translation>Emplacement de sortie</translation>
    </message>
    <message>
        <source>Select Output Location</source>
        <translation>Choisir l’emplacement</translation>
    </message>
    <message>
        <source>(?) &amp;Minutes</source>
        <translation>(?) &amp;Minutes</translation>
    </message>
    <message>
        <source>(?) Mega&amp;bytes</source>
        <translation>(?) Méga&amp;octets</translation>
    </message>
    <message>
        <source>&amp;Never Stop</source>
        <translation>&amp;Ne jamais arrêter</translation>
    </message>
    <message>
        <source>&amp;Get Stream!</source>
        <translation>En&amp;registrer le flux&#xa0;!</translation>
    </message>
    <message>
        <source>Please, enter a stream address...</source>
        <translation>Veuillez saisir une adresse de flux…</translation>
    </message>
    <message>
        <source>Please, enter a path for your output file(s)...</source>
        <translation>Veuillez saisir un chemin pour votre ou vos fichiers…</translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation>Réglages supplémentaires</translation>
    </message>
    <message>
        <source>When would you like to stop recording? After...</source>
        <translation>Quand voulez-vous arrêter l’enregistrement&#xa0;? Après…</translation>
    </message>
    <message>
        <source>Save Stream As</source>
        <translation>Enregistrer le flux sous</translation>
    </message>
    <message>
        <source>MP3 File (*.mp3)|*.mp3</source>
        <translation>Fichier MP3 (*.mp3)|*.mp3</translation>
    </message>
</context>
<context>
    <name>plovet::Console</name>
    <message>
        <source>the stations file is not read again; the stations go on as they were: %1</source>
        <translation>le fichier des stations n’est pas relu&#xa0;; les stations continuent comme avant&#xa0;: %1</translation>
    </message>
    <message>
        <source>cannot listen on %1 port %2: %3</source>
        <translation>impossible d’écouter sur %1, port %2&#xa0;: %3</translation>
    </message>
</context>
<context>
    <name>plovet::ConsoleSession</name>
    <message>
        <source>could not start the recording</source>
        <translation>impossible de démarrer l’enregistrement</translation>
    </message>
    <message>
        <source>%1 and the %2 names beside it exist already; none is overwritten</source>
        <translation>%1 et les %2 noms voisins existent déjà&#xa0;; aucun n’est écrasé</translation>
    </message>
    <message>
        <source>could not connect: </source>
        <translation>connexion impossible&#xa0;: </translation>
    </message>
    <message>
        <source>there is no stream available on this address</source>
        <translation>aucun flux n’est disponible à cette adresse</translation>
    </message>
    <message>
        <source>the stream address is not valid</source>
        <translation>l’adresse du flux n’est pas valide</translation>
    </message>
    <message>
        <source>the server closed the connection before sending any audio</source>
        <translation>le serveur a fermé la connexion avant d’envoyer le moindre son</translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation>le serveur a mis fin au flux</translation>
    </message>
    <message>
        <source>the stream stalled: </source>
        <translation>le flux s’est bloqué&#xa0;: </translation>
    </message>
    <message>
        <source>could not write to the output file: %1</source>
        <translation>impossible d’écrire dans le fichier de sortie&#xa0;: %1</translation>
    </message>
    <message>
        <source>could not create the output file: %1</source>
        <translation>impossible de créer le fichier de sortie&#xa0;: %1</translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation>la limite en mégaoctets est atteinte</translation>
    </message>
    <message>
        <source>gave up reconnecting after %1 attempt(s); the last: %2</source>
        <translation>reconnexion abandonnée après %1 tentative(s)&#xa0;; la dernière&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>plovet::Countries</name>
    <message>
        <source>Andorra</source>
        <translation>Andorre</translation>
    </message>
    <message>
        <source>United Arab Emirates</source>
        <translation>Émirats arabes unis</translation>
    </message>
    <message>
        <source>Afghanistan</source>
        <translation>Afghanistan</translation>
    </message>
    <message>
        <source>Antigua and Barbuda</source>
        <translation>Antigua-et-Barbuda</translation>
    </message>
    <message>
        <source>Anguilla</source>
        <translation>Anguilla</translation>
    </message>
    <message>
        <source>Albania</source>
        <translation>Albanie</translation>
    </message>
    <message>
        <source>Armenia</source>
        <translation>Arménie</translation>
    </message>
    <message>
        <source>Angola</source>
        <translation>Angola</translation>
    </message>
    <message>
        <source>Antarctica</source>
        <translation>Antarctique</translation>
    </message>
    <message>
        <source>Argentina</source>
        <translation>Argentine</translation>
    </message>
    <message>
        <source>American Samoa</source>
        <translation>Samoa américaines</translation>
    </message>
    <message>
        <source>Austria</source>
        <translation>Autriche</translation>
    </message>
    <message>
        <source>Australia</source>
        <translation>Australie</translation>
    </message>
    <message>
        <source>Aruba</source>
        <translation>Aruba</translation>
    </message>
    <message>
        <source>Åland Islands</source>
        <translation>Åland, Îles</translation>
    </message>
    <message>
        <source>Azerbaijan</source>
        <translation>Azerbaïdjan</translation>
    </message>
    <message>
        <source>Bosnia and Herzegovina</source>
        <translation>Bosnie-Herzégovine</translation>
    </message>
    <message>
        <source>Barbados</source>
        <translation>Barbade</translation>
    </message>
    <message>
        <source>Bangladesh</source>
        <translation>Bangladesh</translation>
    </message>
    <message>
        <source>Belgium</source>
        <translation>Belgique</translation>
    </message>
    <message>
        <source>Burkina Faso</source>
        <translation>Burkina Faso</translation>
    </message>
    <message>
        <source>Bulgaria</source>
        <translation>Bulgarie</translation>
    </message>
    <message>
        <source>Bahrain</source>
        <translation>Bahreïn</translation>
    </message>
    <message>
        <source>Burundi</source>
        <translation>Burundi</translation>
    </message>
    <message>
        <source>Benin</source>
        <translation>Bénin</translation>
    </message>
    <message>
        <source>Saint Barthélemy</source>
        <translation>Saint-Barthélemy</translation>
    </message>
    <message>
        <source>Bermuda</source>
        <translation>Bermudes</translation>
    </message>
    <message>
        <source>Brunei Darussalam</source>
        <translation>Brunéi Darussalam</translation>
    </message>
    <message>
        <source>Bolivia</source>
        <translation>Bolivie</translation>
    </message>
    <message>
        <source>Bonaire, Sint Eustatius and Saba</source>
        <translation>Bonaire, Saint-Eustache et Saba</translation>
    </message>
    <message>
        <source>Brazil</source>
        <translation>Brésil</translation>
    </message>
    <message>
        <source>Bahamas</source>
        <translation>Bahamas</translation>
    </message>
    <message>
        <source>Bhutan</source>
        <translation>Bhoutan</translation>
    </message>
    <message>
        <source>Bouvet Island</source>
        <translation>île Bouvet</translation>
    </message>
    <message>
        <source>Botswana</source>
        <translation>Botswana</translation>
    </message>
    <message>
        <source>Belarus</source>
        <translation>Bélarus</translation>
    </message>
    <message>
        <source>Belize</source>
        <translation>Belize</translation>
    </message>
    <message>
        <source>Canada</source>
        <translation>Canada</translation>
    </message>
    <message>
        <source>Cocos (Keeling) Islands</source>
        <translation>Cocos (Keeling), Îles</translation>
    </message>
    <message>
        <source>Congo, The Democratic Republic of the</source>
        <translation>République démocratique du Congo</translation>
    </message>
    <message>
        <source>Central African Republic</source>
        <translation>République centrafricaine</translation>
    </message>
    <message>
        <source>Congo</source>
        <translation>République du Congo</translation>
    </message>
    <message>
        <source>Switzerland</source>
        <translation>Suisse</translation>
    </message>
    <message>
        <source>Côte d&apos;Ivoire</source>
        <translation>Côte d&apos;Ivoire</translation>
    </message>
    <message>
        <source>Cook Islands</source>
        <translation>îles Cook</translation>
    </message>
    <message>
        <source>Chile</source>
        <translation>Chili</translation>
    </message>
    <message>
        <source>Cameroon</source>
        <translation>Cameroun</translation>
    </message>
    <message>
        <source>China</source>
        <translation>Chine</translation>
    </message>
    <message>
        <source>Colombia</source>
        <translation>Colombie</translation>
    </message>
    <message>
        <source>Costa Rica</source>
        <translation>Costa Rica</translation>
    </message>
    <message>
        <source>Cuba</source>
        <translation>Cuba</translation>
    </message>
    <message>
        <source>Cabo Verde</source>
        <translation>Cap-Vert</translation>
    </message>
    <message>
        <source>Curaçao</source>
        <translation>Curaçao</translation>
    </message>
    <message>
        <source>Christmas Island</source>
        <translation>Christmas, Île</translation>
    </message>
    <message>
        <source>Cyprus</source>
        <translation>Chypre</translation>
    </message>
    <message>
        <source>Czechia</source>
        <translation>Tchéquie</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Allemagne</translation>
    </message>
    <message>
        <source>Djibouti</source>
        <translation>Djibouti</translation>
    </message>
    <message>
        <source>Denmark</source>
        <translation>Danemark</translation>
    </message>
    <message>
        <source>Dominica</source>
        <translation>Dominique</translation>
    </message>
    <message>
        <source>Dominican Republic</source>
        <translation>République dominicaine</translation>
    </message>
    <message>
        <source>Algeria</source>
        <translation>Algérie</translation>
    </message>
    <message>
        <source>Ecuador</source>
        <translation>Équateur</translation>
    </message>
    <message>
        <source>Estonia</source>
        <translation>Estonie</translation>
    </message>
    <message>
        <source>Egypt</source>
        <translation>Égypte</translation>
    </message>
    <message>
        <source>Western Sahara</source>
        <translation>Sahara occidental</translation>
    </message>
    <message>
        <source>Eritrea</source>
        <translation>Érythrée</translation>
    </message>
    <message>
        <source>Spain</source>
        <translation>Espagne</translation>
    </message>
    <message>
        <source>Ethiopia</source>
        <translation>Éthiopie</translation>
    </message>
    <message>
        <source>Finland</source>
        <translation>Finlande</translation>
    </message>
    <message>
        <source>Fiji</source>
        <translation>Fidji</translation>
    </message>
    <message>
        <source>Falkland Islands (Malvinas)</source>
        <translation>Malouines, Îles (Falkland)</translation>
    </message>
    <message>
        <source>Micronesia, Federated States of</source>
        <translation>Micronésie, États fédérés de</translation>
    </message>
    <message>
        <source>Faroe Islands</source>
        <translation>îles Féroé</translation>
    </message>
    <message>
        <source>France</source>
        <translation>France</translation>
    </message>
    <message>
        <source>Gabon</source>
        <translation>Gabon</translation>
    </message>
    <message>
        <source>United Kingdom</source>
        <translation>Royaume-Uni</translation>
    </message>
    <message>
        <source>Grenada</source>
        <translation>Grenade</translation>
    </message>
    <message>
        <source>Georgia</source>
        <translation>Géorgie</translation>
    </message>
    <message>
        <source>French Guiana</source>
        <translation>Guyane française</translation>
    </message>
    <message>
        <source>Guernsey</source>
        <translation>Guernesey</translation>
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
        <translation>Groënland</translation>
    </message>
    <message>
        <source>Gambia</source>
        <translation>Gambie</translation>
    </message>
    <message>
        <source>Guinea</source>
        <translation>Guinée</translation>
    </message>
    <message>
        <source>Guadeloupe</source>
        <translation>Guadeloupe</translation>
    </message>
    <message>
        <source>Equatorial Guinea</source>
        <translation>Guinée Équatoriale</translation>
    </message>
    <message>
        <source>Greece</source>
        <translation>Grèce</translation>
    </message>
    <message>
        <source>South Georgia and the South Sandwich Islands</source>
        <translation>Géorgie du Sud et les îles Sandwich du Sud</translation>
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
        <translation>Guinée-Bissau</translation>
    </message>
    <message>
        <source>Guyana</source>
        <translation>Guyana</translation>
    </message>
    <message>
        <source>Hong Kong</source>
        <translation>Hong Kong</translation>
    </message>
    <message>
        <source>Heard Island and McDonald Islands</source>
        <translation>îles Heard-et-MacDonald</translation>
    </message>
    <message>
        <source>Honduras</source>
        <translation>Honduras</translation>
    </message>
    <message>
        <source>Croatia</source>
        <translation>Croatie</translation>
    </message>
    <message>
        <source>Haiti</source>
        <translation>Haïti</translation>
    </message>
    <message>
        <source>Hungary</source>
        <translation>Hongrie</translation>
    </message>
    <message>
        <source>Indonesia</source>
        <translation>Indonésie</translation>
    </message>
    <message>
        <source>Ireland</source>
        <translation>Irlande</translation>
    </message>
    <message>
        <source>Israel</source>
        <translation>Israël</translation>
    </message>
    <message>
        <source>Isle of Man</source>
        <translation>Île de Man</translation>
    </message>
    <message>
        <source>India</source>
        <translation>Inde</translation>
    </message>
    <message>
        <source>British Indian Ocean Territory</source>
        <translation>Territoire britannique de l&apos;océan Indien</translation>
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
        <translation>Islande</translation>
    </message>
    <message>
        <source>Italy</source>
        <translation>Italie</translation>
    </message>
    <message>
        <source>Jersey</source>
        <translation>Jersey</translation>
    </message>
    <message>
        <source>Jamaica</source>
        <translation>Jamaïque</translation>
    </message>
    <message>
        <source>Jordan</source>
        <translation>Jordanie</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japon</translation>
    </message>
    <message>
        <source>Kenya</source>
        <translation>Kenya</translation>
    </message>
    <message>
        <source>Kyrgyzstan</source>
        <translation>Kirghizistan</translation>
    </message>
    <message>
        <source>Cambodia</source>
        <translation>Cambodge</translation>
    </message>
    <message>
        <source>Kiribati</source>
        <translation>Kiribati</translation>
    </message>
    <message>
        <source>Comoros</source>
        <translation>Comores</translation>
    </message>
    <message>
        <source>Saint Kitts and Nevis</source>
        <translation>Saint-Christophe-et-Niévès</translation>
    </message>
    <message>
        <source>North Korea</source>
        <translation>Corée du Nord</translation>
    </message>
    <message>
        <source>South Korea</source>
        <translation>Corée du Sud</translation>
    </message>
    <message>
        <source>Kuwait</source>
        <translation>Koweït</translation>
    </message>
    <message>
        <source>Cayman Islands</source>
        <translation>îles Caïmans</translation>
    </message>
    <message>
        <source>Kazakhstan</source>
        <translation>Kazakhstan</translation>
    </message>
    <message>
        <source>Laos</source>
        <translation>Laos</translation>
    </message>
    <message>
        <source>Lebanon</source>
        <translation>Liban</translation>
    </message>
    <message>
        <source>Saint Lucia</source>
        <translation>Sainte-Lucie</translation>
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
        <translation>Libéria</translation>
    </message>
    <message>
        <source>Lesotho</source>
        <translation>Lesotho</translation>
    </message>
    <message>
        <source>Lithuania</source>
        <translation>Lituanie</translation>
    </message>
    <message>
        <source>Luxembourg</source>
        <translation>Luxembourg</translation>
    </message>
    <message>
        <source>Latvia</source>
        <translation>Lettonie</translation>
    </message>
    <message>
        <source>Libya</source>
        <translation>Libye</translation>
    </message>
    <message>
        <source>Morocco</source>
        <translation>Maroc</translation>
    </message>
    <message>
        <source>Monaco</source>
        <translation>Monaco</translation>
    </message>
    <message>
        <source>Moldova</source>
        <translation>Moldavie</translation>
    </message>
    <message>
        <source>Montenegro</source>
        <translation>Monténégro</translation>
    </message>
    <message>
        <source>Saint Martin (French part)</source>
        <translation>Saint-Martin (partie française)</translation>
    </message>
    <message>
        <source>Madagascar</source>
        <translation>Madagascar</translation>
    </message>
    <message>
        <source>Marshall Islands</source>
        <translation>Îles Marshall</translation>
    </message>
    <message>
        <source>North Macedonia</source>
        <translation>Macédoine du Nord</translation>
    </message>
    <message>
        <source>Mali</source>
        <translation>Mali</translation>
    </message>
    <message>
        <source>Myanmar</source>
        <translation>Birmanie</translation>
    </message>
    <message>
        <source>Mongolia</source>
        <translation>Mongolie</translation>
    </message>
    <message>
        <source>Macao</source>
        <translation>Macau</translation>
    </message>
    <message>
        <source>Northern Mariana Islands</source>
        <translation>Îles Mariannes du Nord</translation>
    </message>
    <message>
        <source>Martinique</source>
        <translation>Martinique</translation>
    </message>
    <message>
        <source>Mauritania</source>
        <translation>Mauritanie</translation>
    </message>
    <message>
        <source>Montserrat</source>
        <translation>Montserrat</translation>
    </message>
    <message>
        <source>Malta</source>
        <translation>Malte</translation>
    </message>
    <message>
        <source>Mauritius</source>
        <translation>Maurice</translation>
    </message>
    <message>
        <source>Maldives</source>
        <translation>Maldives</translation>
    </message>
    <message>
        <source>Malawi</source>
        <translation>Malawi</translation>
    </message>
    <message>
        <source>Mexico</source>
        <translation>Mexique</translation>
    </message>
    <message>
        <source>Malaysia</source>
        <translation>Malaisie</translation>
    </message>
    <message>
        <source>Mozambique</source>
        <translation>Mozambique</translation>
    </message>
    <message>
        <source>Namibia</source>
        <translation>Namibie</translation>
    </message>
    <message>
        <source>New Caledonia</source>
        <translation>Nouvelle-Calédonie</translation>
    </message>
    <message>
        <source>Niger</source>
        <translation>Niger</translation>
    </message>
    <message>
        <source>Norfolk Island</source>
        <translation>île Norfolk</translation>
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
        <translation>Pays-Bas</translation>
    </message>
    <message>
        <source>Norway</source>
        <translation>Norvège</translation>
    </message>
    <message>
        <source>Nepal</source>
        <translation>Népal</translation>
    </message>
    <message>
        <source>Nauru</source>
        <translation>Nauru</translation>
    </message>
    <message>
        <source>Niue</source>
        <translation>Nioue</translation>
    </message>
    <message>
        <source>New Zealand</source>
        <translation>Nouvelle-Zélande</translation>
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
        <translation>Pérou</translation>
    </message>
    <message>
        <source>French Polynesia</source>
        <translation>Polynésie française</translation>
    </message>
    <message>
        <source>Papua New Guinea</source>
        <translation>Papouasie-Nouvelle-Guinée</translation>
    </message>
    <message>
        <source>Philippines</source>
        <translation>Philippines</translation>
    </message>
    <message>
        <source>Pakistan</source>
        <translation>Pakistan</translation>
    </message>
    <message>
        <source>Poland</source>
        <translation>Pologne</translation>
    </message>
    <message>
        <source>Saint Pierre and Miquelon</source>
        <translation>Saint-Pierre-et-Miquelon</translation>
    </message>
    <message>
        <source>Pitcairn</source>
        <translation>Îles Pitcairn</translation>
    </message>
    <message>
        <source>Puerto Rico</source>
        <translation>Porto Rico</translation>
    </message>
    <message>
        <source>Palestine, State of</source>
        <translation>Palestine, État de</translation>
    </message>
    <message>
        <source>Portugal</source>
        <translation>Portugal</translation>
    </message>
    <message>
        <source>Palau</source>
        <translation>Palaos</translation>
    </message>
    <message>
        <source>Paraguay</source>
        <translation>Paraguay</translation>
    </message>
    <message>
        <source>Qatar</source>
        <translation>Qatar</translation>
    </message>
    <message>
        <source>Réunion</source>
        <translation>Réunion, Île de la</translation>
    </message>
    <message>
        <source>Romania</source>
        <translation>Roumanie</translation>
    </message>
    <message>
        <source>Serbia</source>
        <translation>Serbie</translation>
    </message>
    <message>
        <source>Russian Federation</source>
        <translation>Russie, Fédération de</translation>
    </message>
    <message>
        <source>Rwanda</source>
        <translation>Rwanda</translation>
    </message>
    <message>
        <source>Saudi Arabia</source>
        <translation>Arabie saoudite</translation>
    </message>
    <message>
        <source>Solomon Islands</source>
        <translation>Salomon, Îles</translation>
    </message>
    <message>
        <source>Seychelles</source>
        <translation>Seychelles</translation>
    </message>
    <message>
        <source>Sudan</source>
        <translation>Soudan</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Suède</translation>
    </message>
    <message>
        <source>Singapore</source>
        <translation>Singapour</translation>
    </message>
    <message>
        <source>Saint Helena, Ascension and Tristan da Cunha</source>
        <translation>Sainte-Hélène, Ascension et Tristan da Cunha</translation>
    </message>
    <message>
        <source>Slovenia</source>
        <translation>Slovénie</translation>
    </message>
    <message>
        <source>Svalbard and Jan Mayen</source>
        <translation>Svalbard et île Jan Mayen</translation>
    </message>
    <message>
        <source>Slovakia</source>
        <translation>Slovaquie</translation>
    </message>
    <message>
        <source>Sierra Leone</source>
        <translation>Sierra Leone</translation>
    </message>
    <message>
        <source>San Marino</source>
        <translation>Saint-Marin</translation>
    </message>
    <message>
        <source>Senegal</source>
        <translation>Sénégal</translation>
    </message>
    <message>
        <source>Somalia</source>
        <translation>Somalie</translation>
    </message>
    <message>
        <source>Suriname</source>
        <translation>Surinam</translation>
    </message>
    <message>
        <source>South Sudan</source>
        <translation>Soudan du Sud</translation>
    </message>
    <message>
        <source>Sao Tome and Principe</source>
        <translation>Sao Tomé-et-Principe</translation>
    </message>
    <message>
        <source>El Salvador</source>
        <translation>Salvador</translation>
    </message>
    <message>
        <source>Sint Maarten (Dutch part)</source>
        <translation>Saint-Martin (partie néerlandaise)</translation>
    </message>
    <message>
        <source>Syria</source>
        <translation>Syrie</translation>
    </message>
    <message>
        <source>Eswatini</source>
        <translation>Eswatini</translation>
    </message>
    <message>
        <source>Turks and Caicos Islands</source>
        <translation>îles Turques-et-Caïques</translation>
    </message>
    <message>
        <source>Chad</source>
        <translation>Tchad</translation>
    </message>
    <message>
        <source>French Southern Territories</source>
        <translation>Terres australes françaises</translation>
    </message>
    <message>
        <source>Togo</source>
        <translation>Togo</translation>
    </message>
    <message>
        <source>Thailand</source>
        <translation>Thaïlande</translation>
    </message>
    <message>
        <source>Tajikistan</source>
        <translation>Tadjikistan</translation>
    </message>
    <message>
        <source>Tokelau</source>
        <translation>Tokelau</translation>
    </message>
    <message>
        <source>Timor-Leste</source>
        <translation>Timor oriental</translation>
    </message>
    <message>
        <source>Turkmenistan</source>
        <translation>Turkménistan</translation>
    </message>
    <message>
        <source>Tunisia</source>
        <translation>Tunisie</translation>
    </message>
    <message>
        <source>Tonga</source>
        <translation>Tonga</translation>
    </message>
    <message>
        <source>Türkiye</source>
        <translation>Turquie</translation>
    </message>
    <message>
        <source>Trinidad and Tobago</source>
        <translation>Trinité-et-Tobago</translation>
    </message>
    <message>
        <source>Tuvalu</source>
        <translation>Tuvalu</translation>
    </message>
    <message>
        <source>Taiwan</source>
        <translation>Taïwan</translation>
    </message>
    <message>
        <source>Tanzania</source>
        <translation>Tanzanie</translation>
    </message>
    <message>
        <source>Ukraine</source>
        <translation>Ukraine</translation>
    </message>
    <message>
        <source>Uganda</source>
        <translation>Ouganda</translation>
    </message>
    <message>
        <source>United States Minor Outlying Islands</source>
        <translation>Îles mineures éloignées des États-Unis</translation>
    </message>
    <message>
        <source>United States</source>
        <translation>États-Unis</translation>
    </message>
    <message>
        <source>Uruguay</source>
        <translation>Uruguay</translation>
    </message>
    <message>
        <source>Uzbekistan</source>
        <translation>Ouzbékistan</translation>
    </message>
    <message>
        <source>Holy See (Vatican City State)</source>
        <translation>Saint-Siège (état de la cité du Vatican)</translation>
    </message>
    <message>
        <source>Saint Vincent and the Grenadines</source>
        <translation>Saint-Vincent-et-les-Grenadines</translation>
    </message>
    <message>
        <source>Venezuela</source>
        <translation>Vénézuela</translation>
    </message>
    <message>
        <source>Virgin Islands, British</source>
        <translation>Îles Vierges britanniques</translation>
    </message>
    <message>
        <source>Virgin Islands, U.S.</source>
        <translation>Îles Vierges, États-Unis</translation>
    </message>
    <message>
        <source>Vietnam</source>
        <translation>Viêt Nam</translation>
    </message>
    <message>
        <source>Vanuatu</source>
        <translation>Vanuatu</translation>
    </message>
    <message>
        <source>Wallis and Futuna</source>
        <translation>Wallis et Futuna</translation>
    </message>
    <message>
        <source>Samoa</source>
        <translation>Samoa</translation>
    </message>
    <message>
        <source>Yemen</source>
        <translation>Yémen</translation>
    </message>
    <message>
        <source>Mayotte</source>
        <translation>Mayotte</translation>
    </message>
    <message>
        <source>South Africa</source>
        <translation>Afrique du Sud</translation>
    </message>
    <message>
        <source>Zambia</source>
        <translation>Zambie</translation>
    </message>
    <message>
        <source>Zimbabwe</source>
        <translation>Zimbabwe</translation>
    </message>
</context>
<context>
    <name>plovet::DecoderModule</name>
    <message>
        <source>Plovet&apos;s decoders (%1) could not be loaded: %2</source>
        <translation>Les décodeurs de Plovet (%1) n’ont pas pu être chargés&#xa0;: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s decoders (%1) belong to another version of Plovet</source>
        <translation>Les décodeurs de Plovet (%1) appartiennent à une autre version de Plovet</translation>
    </message>
    <message>
        <source>Plovet&apos;s decoders (%1) are not installed</source>
        <translation>Les décodeurs de Plovet (%1) ne sont pas installés</translation>
    </message>
</context>
<context>
    <name>plovet::DesktopNotifications</name>
    <message>
        <source>Recording started</source>
        <translation>Enregistrement démarré</translation>
    </message>
    <message>
        <source>Recording %1
into %2</source>
        <translation>Enregistrement de %1
dans %2</translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation>Enregistrement terminé</translation>
    </message>
    <message>
        <source>%1
%2 in %3</source>
        <translation>%1
%2 en %3</translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation>Échec de l’enregistrement</translation>
    </message>
    <message>
        <source>Recording interrupted</source>
        <translation>Enregistrement interrompu</translation>
    </message>
    <message>
        <source>%1
%2 in %3; %4</source>
        <translation>%1
%2 en %3&#xa0;; %4</translation>
    </message>
    <message>
        <source>Reconnecting</source>
        <translation>Reconnexion</translation>
    </message>
    <message>
        <source>%1
The stream broke; reconnecting (attempt %2)</source>
        <translation>%1
Le flux a été interrompu&#xa0;; reconnexion (tentative %2)</translation>
    </message>
    <message>
        <source>Waiting for the station</source>
        <translation>En attente de la station</translation>
    </message>
    <message>
        <source>%1
Could not connect: %2. Trying again (attempt %3).</source>
        <translation>%1
Connexion impossible&#xa0;: %2. Nouvel essai (tentative %3).</translation>
    </message>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
</context>
<context>
    <name>plovet::DiskSpace</name>
    <message>
        <source>Only %1 MB are free on the disk of the output folder, less than the %2 MB that must stay free</source>
        <translation>Il ne reste que %1 Mo libres sur le disque du dossier de sortie, moins que les %2 Mo qui doivent rester libres</translation>
    </message>
</context>
<context>
    <name>plovet::Favorites</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Cut Adjust</source>
        <translation>Correction de coupe</translation>
    </message>
</context>
<context>
    <name>plovet::FavoritesView</name>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation>Consultez ou modifiez vos favoris dans la liste ci-dessous…</translation>
    </message>
    <message>
        <source>Move Item Up</source>
        <translation>Monter</translation>
    </message>
    <message>
        <source>Move Item Down</source>
        <translation>Descendre</translation>
    </message>
    <message>
        <source>Remove Item</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation>Enregistrer le flux</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a stream address first.</source>
        <translation>Impossible d’ajouter le favori&#xa0;!

Veuillez d’abord saisir une adresse de flux.</translation>
    </message>
    <message>
        <source>Add To Favorites</source>
        <translation>Ajouter aux favoris</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

Please, enter a name for your favorite.</source>
        <translation>Impossible d’ajouter le favori&#xa0;!

Veuillez saisir un nom pour votre favori.</translation>
    </message>
    <message>
        <source>Unable to add Favorite!

The name and the address must not contain &quot;|&quot; or a line break.</source>
        <translation>Impossible d’ajouter le favori&#xa0;!

Le nom et l’adresse ne doivent contenir ni «&#xa0;|&#xa0;» ni saut de ligne.</translation>
    </message>
    <message>
        <source>You are already connected to a stream!

Click the &quot;Get Stream&quot; button for more information.</source>
        <translation>Vous êtes déjà connecté à un flux&#xa0;!

Cliquez sur le bouton «&#xa0;Enregistrer le flux&#xa0;» pour en savoir plus.</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Cut Adjust</source>
        <translation>Correction de coupe</translation>
    </message>
    <message>
        <source>Please, enter a name for your favorite:

%1</source>
        <translation>Veuillez saisir un nom pour votre favori&#xa0;:

%1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has been added to your favorites!</source>
        <translation>«&#xa0;%1&#xa0;» a été ajouté à vos favoris&#xa0;!</translation>
    </message>
    <message>
        <source>Seconds to move this station&apos;s song cuts by (titles that come early: positive; late: negative; 0: none):</source>
        <translation>De combien de secondes décaler les coupes entre chansons de cette station (titres en avance&#xa0;: positif&#xa0;; en retard&#xa0;: négatif&#xa0;; 0&#xa0;: aucune correction)&#xa0;:</translation>
    </message>
    <message>
        <source>Unable to set the cut adjust!

Please, enter a number of seconds.</source>
        <translation>Impossible de régler la correction de coupe&#xa0;!

Veuillez saisir un nombre de secondes.</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Écouter</translation>
    </message>
    <message>
        <source>Stop playing</source>
        <translation>Arrêter l’écoute</translation>
    </message>
</context>
<context>
    <name>plovet::FileIO</name>
    <message>
        <source>larger than %1 bytes</source>
        <translation>plus de %1 octets</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
</context>
<context>
    <name>plovet::HelpMenu</name>
    <message>
        <source>Unable to open the Help Manual!

Please, make sure that a web browser is installed.</source>
        <translation>Impossible d’ouvrir le manuel&#xa0;!

Veuillez vérifier qu’un navigateur web est installé.</translation>
    </message>
    <message>
        <source>Unable to find Help Manual!

Please, re-install Plovet.</source>
        <translation>Manuel introuvable&#xa0;!

Veuillez réinstaller Plovet.</translation>
    </message>
    <message>
        <source>%1 is not a regular file: Plovet neither writes its log there nor opens it.</source>
        <translation>%1 n’est pas un fichier ordinaire&#xa0;: Plovet n’y écrit pas son journal et ne l’ouvre pas.</translation>
    </message>
    <message>
        <source>Unable to open the log %1!

The desktop has no program for text files.</source>
        <translation>Impossible d’ouvrir le journal %1&#xa0;!

Le bureau n’a pas de programme pour les fichiers texte.</translation>
    </message>
</context>
<context>
    <name>plovet::HlsCapture</name>
    <message>
        <source>the playlist could not be reloaded (%1); trying again</source>
        <translation>la liste de lecture n’a pas pu être rechargée (%1)&#xa0;; nouvel essai</translation>
    </message>
    <message>
        <source>The address is not an HLS playlist</source>
        <translation>L’adresse n’est pas une liste de lecture HLS</translation>
    </message>
    <message>
        <source>The HLS playlist names no stream that can be recorded</source>
        <translation>La liste de lecture HLS ne contient aucun flux enregistrable</translation>
    </message>
    <message>
        <source>the stream&apos;s segments were numbered anew; recording goes on from the newest</source>
        <translation>les segments du flux ont été renumérotés&#xa0;; l’enregistrement reprend au plus récent</translation>
    </message>
    <message>
        <source>The stream is encrypted (%1); Plovet cannot record it</source>
        <translation>Le flux est chiffré (%1)&#xa0;; Plovet ne peut pas l’enregistrer</translation>
    </message>
    <message>
        <source>The stream&apos;s key cannot be used</source>
        <translation>La clé du flux est inutilisable</translation>
    </message>
    <message>
        <source>A segment of the stream cannot be decrypted</source>
        <translation>Un segment du flux ne peut pas être déchiffré</translation>
    </message>
    <message>
        <source>A segment of the stream holds no audio</source>
        <translation>Un segment du flux ne contient pas de son</translation>
    </message>
    <message>
        <source>The stream&apos;s audio (MPEG-TS stream type 0x%1) cannot be recorded without converting it</source>
        <translation>Le son du flux (type de flux MPEG-TS 0x%1) ne peut pas être enregistré sans conversion</translation>
    </message>
    <message>
        <source>A segment of the stream is not audio</source>
        <translation>Un segment du flux n’est pas du son</translation>
    </message>
    <message numerus="yes">
        <source>%n segment(s) of the stream were gone before they could be fetched</source>
        <translation>
            <numerusform>%n segment du flux avait disparu avant de pouvoir être téléchargé</numerusform>
            <numerusform>%n segments du flux avaient disparu avant de pouvoir être téléchargés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::HttpFetch</name>
    <message>
        <source>The address cannot be used (%1)</source>
        <translation>L’adresse est inutilisable (%1)</translation>
    </message>
    <message>
        <source>The server sent more than %1 bytes for one part of the stream</source>
        <translation>Le serveur a envoyé plus de %1 octets pour une partie du flux</translation>
    </message>
    <message>
        <source>The server&apos;s answer has no end of its header</source>
        <translation>La réponse du serveur n’a pas de fin d’en-tête</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not HTTP</source>
        <translation>La réponse du serveur n’est pas du HTTP</translation>
    </message>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation>Le serveur a redirigé plus de %1 fois</translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation>Le serveur a répondu %1 %2</translation>
    </message>
    <message>
        <source>The server closed the connection before its answer</source>
        <translation>Le serveur a fermé la connexion avant de répondre</translation>
    </message>
    <message>
        <source>The server closed the connection before the end of its answer</source>
        <translation>Le serveur a fermé la connexion avant la fin de sa réponse</translation>
    </message>
</context>
<context>
    <name>plovet::ImportPlaylistDialog</name>
    <message>
        <source>Plovet - Import Playlist</source>
        <translation>Plovet – Importer une liste de lecture</translation>
    </message>
    <message>
        <source>Import PlayList</source>
        <translation>Importer une liste de lecture</translation>
    </message>
    <message>
        <source>Import a Playlist File, and start ripping...</source>
        <translation>Importez une liste de lecture et lancez l’enregistrement…</translation>
    </message>
    <message>
        <source>Open Playlist File:</source>
        <translation>Ouvrir une liste de lecture&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>Playlist Contents</source>
        <translation>Contenu de la liste de lecture</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation>En&amp;registrer le flux</translation>
    </message>
    <message>
        <source>Open Playlist</source>
        <translation>Ouvrir une liste de lecture</translation>
    </message>
    <message>
        <source>Playlist Files (*.pls *.m3u *.m3u8)</source>
        <translation>Listes de lecture (*.pls *.m3u *.m3u8)</translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

Please, make sure that the file exists and that you may read it.</source>
        <translation>Impossible de lire la liste de lecture&#xa0;!

Veuillez vérifier que le fichier existe et que vous avez le droit de le lire.</translation>
    </message>
    <message>
        <source>Unable to read the Playlist File!

The file is too large to be a playlist.</source>
        <translation>Impossible de lire la liste de lecture&#xa0;!

Le fichier est trop grand pour être une liste de lecture.</translation>
    </message>
    <message>
        <source>No Playlist Entries Found!

Please, make sure that the Playlist File is valid.</source>
        <translation>Aucune entrée trouvée dans la liste de lecture&#xa0;!

Veuillez vérifier que la liste de lecture est valide.</translation>
    </message>
    <message>
        <source>Please, select a stream address first!</source>
        <translation>Veuillez d’abord choisir une adresse de flux&#xa0;!</translation>
    </message>
    <message>
        <source>Plovet is already connected to a stream!

Would you like to cancel, and start ripping this stream?</source>
        <translation>Plovet est déjà connecté à un flux&#xa0;!

Voulez-vous l’interrompre et enregistrer ce flux&#xa0;?</translation>
    </message>
    <message>
        <source>Playlist entries</source>
        <translation>Entrées de la liste de lecture</translation>
    </message>
</context>
<context>
    <name>plovet::LimitChooser</name>
    <message>
        <source>Please, specify how many minutes you would like to record:</source>
        <translation>Veuillez indiquer combien de minutes vous souhaitez enregistrer&#xa0;:</translation>
    </message>
    <message>
        <source>Please, specify how many megabytes you would like to record:</source>
        <translation>Veuillez indiquer combien de mégaoctets vous souhaitez enregistrer&#xa0;:</translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation>Plovet</translation>
    </message>
    <message>
        <source>Incorrect value entered; only numeric values are allowed!

&quot;Never Stop&quot; setting will be selected.</source>
        <translation>Valeur incorrecte&#xa0;: seuls les nombres sont acceptés&#xa0;!

Le réglage «&#xa0;Ne jamais arrêter&#xa0;» sera choisi.</translation>
    </message>
</context>
<context>
    <name>plovet::ListModel</name>
    <message>
        <source>Unable to import your favorites.
Reason: Invalid File!</source>
        <translation>Impossible d’importer vos favoris.
Raison&#xa0;: fichier non valide&#xa0;!</translation>
    </message>
    <message>
        <source>Unable to import your scheduled tasks.
Reason: Invalid File!</source>
        <translation>Impossible d’importer vos tâches planifiées.
Raison&#xa0;: fichier non valide&#xa0;!</translation>
    </message>
</context>
<context>
    <name>plovet::ListenControls</name>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Play the stream being recorded, from now on</source>
        <translation>Écouter le flux en cours d’enregistrement, à partir de maintenant</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop listening; the recording goes on</source>
        <translation>Arrêter l’écoute&#xa0;; l’enregistrement continue</translation>
    </message>
</context>
<context>
    <name>plovet::Listener</name>
    <message>
        <source>Plovet cannot play streams of the type %1</source>
        <translation>Plovet ne peut pas lire les flux de type %1</translation>
    </message>
</context>
<context>
    <name>plovet::Loader</name>
    <message>
        <source>the session ended (%1)</source>
        <translation>la session s’est terminée (%1)</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>signal %1</translation>
    </message>
</context>
<context>
    <name>plovet::MainWindow</name>
    <message>
        <source>the window was closed</source>
        <translation>la fenêtre a été fermée</translation>
    </message>
    <message>
        <source>Unable to open the folder %1!

The desktop has no program for folders.</source>
        <translation>Impossible d’ouvrir le dossier %1&#xa0;!

Le bureau n’a pas de programme pour les dossiers.</translation>
    </message>
    <message>
        <source>Status: Idle - %1</source>
        <translation>État&#xa0;: inactif – %1</translation>
    </message>
    <message>
        <source>Unable to open the station&apos;s home page!

Please, make sure that a web browser is installed.</source>
        <translation>Impossible d’ouvrir le site web de la station&#xa0;!

Veuillez vérifier qu’un navigateur web est installé.</translation>
    </message>
    <message>
        <source>Unable to open the output file!

Please, make sure that a program that plays MP3 files is installed.</source>
        <translation>Impossible d’ouvrir le fichier de sortie&#xa0;!

Veuillez vérifier qu’un programme capable de lire les fichiers MP3 est installé.</translation>
    </message>
</context>
<context>
    <name>plovet::NewTaskDialog</name>
    <message>
        <source>Plovet - Edit Task</source>
        <translation>Plovet – Modifier la tâche</translation>
    </message>
    <message>
        <source>Plovet - New Task</source>
        <translation>Plovet – Nouvelle tâche</translation>
    </message>
    <message>
        <source>Edit Task</source>
        <translation>Modifier la tâche</translation>
    </message>
    <message>
        <source>New Task</source>
        <translation>Nouvelle tâche</translation>
    </message>
    <message>
        <source>Change a scheduled task...</source>
        <translation>Modifier une tâche planifiée…</translation>
    </message>
    <message>
        <source>Schedule a new task...</source>
        <translation>Planifier une nouvelle tâche…</translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>Informations sur le flux</translation>
    </message>
    <message>
        <source>...</source>
        <translation>…</translation>
    </message>
    <message>
        <source>Choose the output file</source>
        <translation>Choisir le fichier de sortie</translation>
    </message>
    <message>
        <source>Stream Address:</source>
        <translation>Adresse du flux&#xa0;:</translation>
    </message>
    <message>
        <source>Output File:</source>
        <translation>Fichier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation>Réglages supplémentaires</translation>
    </message>
    <message>
        <source>(x) Minutes</source>
        <translation>(x) minutes</translation>
    </message>
    <message>
        <source>(x) Megabytes</source>
        <translation>(x) mégaoctets</translation>
    </message>
    <message>
        <source>Never Stop</source>
        <translation>Ne jamais arrêter</translation>
    </message>
    <message>
        <source>&amp;Start Minimized</source>
        <translation>Démarrer &amp;réduit</translation>
    </message>
    <message>
        <source>&amp;Ignore &quot;Make a new file for each song&quot; setting</source>
        <translation>&amp;Ignorer le réglage «&#xa0;Créer un nouveau fichier pour chaque chanson&#xa0;»</translation>
    </message>
    <message>
        <source>Stop After:</source>
        <translation>Arrêter après&#xa0;:</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Chaque jour</translation>
    </message>
    <message>
        <source>On weekdays</source>
        <translation>En semaine</translation>
    </message>
    <message>
        <source>Weekly on</source>
        <translation>Chaque semaine le</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date&#xa0;:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Heure&#xa0;:</translation>
    </message>
    <message>
        <source>Repeat:</source>
        <translation>Répétition&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>&amp;Save Task</source>
        <translation>Enregi&amp;strer la tâche</translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation>Nouvelle &amp;tâche</translation>
    </message>
    <message>
        <source>This moment has passed</source>
        <translation>Ce moment est passé</translation>
    </message>
    <message>
        <source>Unable to create the task!

</source>
        <translation>Impossible de créer la tâche&#xa0;!

</translation>
    </message>
    <message>
        <source>The stream address and the output file must not contain &quot;|&quot; or a line break.</source>
        <translation>L’adresse du flux et le fichier de sortie ne doivent contenir ni «&#xa0;|&#xa0;» ni saut de ligne.</translation>
    </message>
    <message>
        <source>The stream address must be a web address beginning with http:// or https://.</source>
        <translation>L’adresse du flux doit être une adresse web commençant par http:// ou https://.</translation>
    </message>
    <message>
        <source>The output file must be a file path, such as /home/you/Music/show.mp3; it must not begin with &quot;-&quot;.</source>
        <translation>Le fichier de sortie doit être un chemin de fichier, comme /home/vous/Musique/emission.mp3&#xa0;; il ne doit pas commencer par «&#xa0;-&#xa0;».</translation>
    </message>
    <message>
        <source>Please choose at least one day of the week.</source>
        <translation>Veuillez choisir au moins un jour de la semaine.</translation>
    </message>
    <message>
        <source>The start lies in the past. Please choose a later date or time.</source>
        <translation>Le début est dans le passé. Veuillez choisir une date ou une heure plus tardive.</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>MP3 Files (*.mp3);;All Files (*)</source>
        <translation>Fichiers MP3 (*.mp3);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.

Would you like to create it?</source>
        <translation>Le dossier %1 n’existe pas.

Voulez-vous le créer&#xa0;?</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Le dossier %1 n’a pas pu être créé.</translation>
    </message>
    <message>
        <source>Are you sure you would like to cancel?</source>
        <translation>Voulez-vous vraiment annuler&#xa0;?</translation>
    </message>
    <message>
        <source>Plovet</source>
        <translation>Plovet</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>Starts in %1</source>
        <translation>Commence dans %1</translation>
    </message>
    <message>
        <source>Please, specify how long to record (a number above 0), or choose &quot;Never Stop&quot;.</source>
        <translation>Veuillez indiquer la durée d’enregistrement (un nombre supérieur à 0) ou choisir «&#xa0;Ne jamais arrêter&#xa0;».</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 jour</translation>
    </message>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::OutputFile</name>
    <message>
        <source>The disk is full</source>
        <translation>Le disque est plein</translation>
    </message>
    <message>
        <source>The disk quota is used up</source>
        <translation>Le quota disque est épuisé</translation>
    </message>
    <message>
        <source>The output file was removed</source>
        <translation>Le fichier de sortie a été supprimé</translation>
    </message>
</context>
<context>
    <name>plovet::PreferencesDialog</name>
    <message>
        <source>Plovet - Preferences</source>
        <translation>Plovet – Préférences</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Configure Program Settings...</source>
        <translation>Configurer le programme…</translation>
    </message>
    <message>
        <source>Choose a location for your Output Files...</source>
        <translation>Choisissez un emplacement pour vos fichiers de sortie…</translation>
    </message>
    <message>
        <source>The specified location for your Output Files does not exist!

Please, make sure that the folder exists, or enter a new path.</source>
        <translation>L’emplacement indiqué pour vos fichiers de sortie n’existe pas&#xa0;!

Veuillez vérifier que le dossier existe ou saisir un autre chemin.</translation>
    </message>
</context>
<context>
    <name>plovet::QuitGuard</name>
    <message>
        <source>Stop and &amp;Quit</source>
        <translation>Arrêter et &amp;quitter</translation>
    </message>
    <message>
        <source>&amp;Keep recording in the tray</source>
        <translation>&amp;Continuer l’enregistrement dans la zone de notification</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>A recording is running. Stop it and quit?</source>
        <translation>Un enregistrement est en cours. L’arrêter et quitter&#xa0;?</translation>
    </message>
</context>
<context>
    <name>plovet::RecordRunner</name>
    <message>
        <source>the station changed in the stations file; it starts anew</source>
        <translation>la station a changé dans le fichier des stations&#xa0;; elle redémarre</translation>
    </message>
    <message>
        <source>the station left the stations file</source>
        <translation>la station a quitté le fichier des stations</translation>
    </message>
    <message>
        <source>the stations file is read again: %1 station(s)</source>
        <translation>le fichier des stations est relu&#xa0;: %1 station(s)</translation>
    </message>
    <message>
        <source>signal %1</source>
        <translation>signal %1</translation>
    </message>
    <message>
        <source>waiting to connect again</source>
        <translation>en attente d’une nouvelle connexion</translation>
    </message>
    <message>
        <source>%1 | %2 | %3 | %4 | %5 kbit/s | %6</source>
        <translation>%1 | %2 | %3 | %4 | %5 kbit/s | %6</translation>
    </message>
    <message>
        <source>%1 stations | %2 recording | %3 waiting | %4 ended | %5</source>
        <translation>%1 stations | %2 en enregistrement | %3 en attente | %4 terminées | %5</translation>
    </message>
</context>
<context>
    <name>plovet::Recorder</name>
    <message>
        <source>Plovet is already connecting to a stream!

Would you like to cancel the connection, and connect to this stream:
%1</source>
        <translation>Plovet est déjà en train de se connecter à un flux&#xa0;!

Voulez-vous annuler cette connexion et vous connecter à ce flux&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Output File already exists!

Would you like to overwrite the existing file?</source>
        <translation>Le fichier de sortie existe déjà&#xa0;!

Voulez-vous écraser le fichier existant&#xa0;?</translation>
    </message>
    <message>
        <source>The file of the current song was removed (%1); the next song goes into a new file</source>
        <translation>Le fichier de la chanson en cours a été supprimé (%1)&#xa0;; la chanson suivante ira dans un nouveau fichier</translation>
    </message>
    <message>
        <source>%1; song files are cut where the titles come</source>
        <translation>%1&#xa0;; les fichiers des chansons sont coupés à l’arrivée des titres</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingEnding</name>
    <message>
        <source>Finished: %1</source>
        <translation>Terminé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Stopped: %1</source>
        <translation>Arrêté&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 Kept: %2</source>
        <translation>%1 Conservé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Recording finished</source>
        <translation>Enregistrement terminé</translation>
    </message>
    <message>
        <source>Recording stopped</source>
        <translation>Enregistrement arrêté</translation>
    </message>
    <message>
        <source>Recording failed</source>
        <translation>Échec de l’enregistrement</translation>
    </message>
    <message>
        <source>Recording interrupted</source>
        <translation>Enregistrement interrompu</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>terminé</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>interrupted: %1</source>
        <translation>interrompu&#xa0;: %1</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>échec&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingSession</name>
    <message>
        <source>The server refused the connection</source>
        <translation>Le serveur a refusé la connexion</translation>
    </message>
    <message>
        <source>No server of this name was found</source>
        <translation>Aucun serveur de ce nom n’a été trouvé</translation>
    </message>
    <message>
        <source>The server did not answer in time</source>
        <translation>Le serveur n’a pas répondu à temps</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>Le serveur a fermé la connexion</translation>
    </message>
    <message>
        <source>The network cannot reach the server</source>
        <translation>Le réseau ne peut pas joindre le serveur</translation>
    </message>
    <message>
        <source>Plovet was unable to rip this stream!</source>
        <translation>Plovet ne peut pas enregistrer ce flux&#xa0;!</translation>
    </message>
    <message>
        <source>The address must start with http:// or https://.</source>
        <translation>L’adresse doit commencer par http:// ou https://.</translation>
    </message>
    <message>
        <source>Please, make sure that all required fields are filled in.</source>
        <translation>Veuillez remplir tous les champs obligatoires.</translation>
    </message>
    <message>
        <source>Reason: %1.</source>
        <translation>Raison&#xa0;: %1.</translation>
    </message>
    <message numerus="yes">
        <source>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.</source>
        <translation>
            <numerusform>Plovet n’a pas pu se connecter à ce flux&#xa0;! Raison&#xa0;: %1. Plovet a essayé %n fois.</numerusform>
            <numerusform>Plovet n’a pas pu se connecter à ce flux&#xa0;! Raison&#xa0;: %1. Plovet a essayé %n fois.</numerusform>
        </translation>
    </message>
    <message>
        <source>Streaming Server closed the connection</source>
        <translation>Le serveur de diffusion a fermé la connexion</translation>
    </message>
    <message numerus="yes">
        <source> Plovet tried %n times.</source>
        <translation>
            <numerusform> Plovet a essayé %n fois.</numerusform>
            <numerusform> Plovet a essayé %n fois.</numerusform>
        </translation>
    </message>
    <message>
        <source>Plovet was unable to connect to this stream!</source>
        <translation>Plovet n’a pas pu se connecter à ce flux&#xa0;!</translation>
    </message>
    <message>
        <source>Reason: There is no stream available on this address.</source>
        <translation>Raison&#xa0;: aucun flux n’est disponible à cette adresse.</translation>
    </message>
    <message>
        <source>Reason: The stream address is not valid.</source>
        <translation>Raison&#xa0;: l’adresse du flux n’est pas valide.</translation>
    </message>
    <message>
        <source>Reason: Streaming Server closed the connection.</source>
        <translation>Raison&#xa0;: le serveur de diffusion a fermé la connexion.</translation>
    </message>
    <message>
        <source>Plovet was unable to write to the output file!</source>
        <translation>Plovet n’a pas pu écrire dans le fichier de sortie&#xa0;!</translation>
    </message>
    <message>
        <source>Plovet was unable to create the output file!</source>
        <translation>Plovet n’a pas pu créer le fichier de sortie&#xa0;!</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingView</name>
    <message>
        <source>[Unknown]</source>
        <translation>[Inconnu]</translation>
    </message>
    <message>
        <source>[No Previous Song]</source>
        <translation>[Pas de chanson précédente]</translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
        <translation>Indicateur de qualité&#xa0;: inconnue</translation>
    </message>
    <message>
        <source>0 KB / 0:00:00 minutes.</source>
        <translation>0 Ko / 0:00:00 minutes.</translation>
    </message>
    <message>
        <source>&amp;Listen!</source>
        <translation>É&amp;couter&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>A&amp;nnuler</translation>
    </message>
    <message>
        <source>Station:</source>
        <translation>Station&#xa0;:</translation>
    </message>
    <message>
        <source>Songname:</source>
        <translation>Titre&#xa0;:</translation>
    </message>
    <message>
        <source>Genre:</source>
        <translation>Genre&#xa0;:</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Débit&#xa0;:</translation>
    </message>
    <message>
        <source>Filename:</source>
        <translation>Fichier&#xa0;:</translation>
    </message>
    <message>
        <source>Data Stored: </source>
        <translation>Enregistré&#xa0;: </translation>
    </message>
    <message>
        <source>Stream Information</source>
        <translation>Informations sur le flux</translation>
    </message>
    <message>
        <source>View information about this stream...</source>
        <translation>Informations sur ce flux…</translation>
    </message>
    <message>
        <source>File Information</source>
        <translation>Informations sur le fichier</translation>
    </message>
    <message>
        <source>View information about your output file...</source>
        <translation>Informations sur votre fichier de sortie…</translation>
    </message>
    <message>
        <source>%1 / %2 minutes.</source>
        <translation>%1 / %2 minutes.</translation>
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
        <translation>Station</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>Morceau</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>Écoute</translation>
    </message>
</context>
<context>
    <name>plovet::RecordingsView</name>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>What records now, and what was recorded before.</source>
        <translation>Ce qui s’enregistre maintenant, et ce qui a été enregistré avant.</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;rrêter</translation>
    </message>
    <message>
        <source>Open &amp;Folder</source>
        <translation>Ouvrir le &amp;dossier</translation>
    </message>
    <message>
        <source>&amp;Listen!</source>
        <translation>É&amp;couter&#xa0;!</translation>
    </message>
    <message>
        <source>Record &amp;Again</source>
        <translation>&amp;Réenregistrer</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Stop listening; the recording goes on</source>
        <translation>Arrêter l’écoute&#xa0;; l’enregistrement continue</translation>
    </message>
    <message>
        <source>Play this recording&apos;s stream, from now on</source>
        <translation>Écouter le flux de cet enregistrement, à partir de maintenant</translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTask</name>
    <message>
        <source>Server Address</source>
        <translation>Adresse du serveur</translation>
    </message>
    <message>
        <source>Output File</source>
        <translation>Fichier de sortie</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Répétition</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>échec&#xa0;: %1</translation>
    </message>
    <message>
        <source>missed: %1</source>
        <translation>manqué&#xa0;: %1</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>Une fois</translation>
    </message>
    <message>
        <source>Daily</source>
        <translation>Chaque jour</translation>
    </message>
    <message>
        <source>Weekdays</source>
        <translation>En semaine</translation>
    </message>
    <message>
        <source>Weekly: %1</source>
        <translation>Chaque semaine&#xa0;: %1</translation>
    </message>
    <message>
        <source>the option &quot;%1&quot; is not one of the recorder&apos;s switches (-m, -s, -i, -v)</source>
        <translation>l’option «&#xa0;%1&#xa0;» ne fait pas partie des options de l’enregistreur (-m, -s, -i, -v)</translation>
    </message>
    <message>
        <source>the stream address is empty</source>
        <translation>l’adresse du flux est vide</translation>
    </message>
    <message>
        <source>the stream address &quot;%1&quot; is not an http:// or https:// address</source>
        <translation>l’adresse du flux «&#xa0;%1&#xa0;» n’est pas une adresse http:// ou https://</translation>
    </message>
    <message>
        <source>the output file is empty</source>
        <translation>le fichier de sortie est vide</translation>
    </message>
    <message>
        <source>the output file &quot;%1&quot; is not a file path</source>
        <translation>le fichier de sortie «&#xa0;%1&#xa0;» n’est pas un chemin de fichier</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a file.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas un fichier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2.</source>
        <translation>«&#xa0;%1&#xa0;» ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a task list: its first line is not &quot;%2&quot;.</source>
        <translation>«&#xa0;%1&#xa0;» n’est pas une liste de tâches&#xa0;: sa première ligne n’est pas «&#xa0;%2&#xa0;».</translation>
    </message>
</context>
<context>
    <name>plovet::ScheduledTasksView</name>
    <message>
        <source>View, create, or modify your scheduled tasks below...</source>
        <translation>Consultez, créez ou modifiez vos tâches planifiées ci-dessous…</translation>
    </message>
    <message>
        <source>&amp;Delete Task</source>
        <translation>&amp;Supprimer la tâche</translation>
    </message>
    <message>
        <source>&amp;Edit Task</source>
        <translation>&amp;Modifier la tâche</translation>
    </message>
    <message>
        <source>&amp;New Task</source>
        <translation>&amp;Nouvelle tâche</translation>
    </message>
    <message>
        <source>Unable to save your scheduled tasks.

The task list %1

Nothing was changed.</source>
        <translation>Impossible d’enregistrer vos tâches planifiées.

La liste des tâches %1

Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Some scheduled recordings did not run:

%1

Edit or delete them in the Scheduler.</source>
        <translation>Certains enregistrements planifiés n’ont pas eu lieu&#xa0;:

%1

Modifiez-les ou supprimez-les dans le planificateur.</translation>
    </message>
    <message>
        <source>Scheduled tasks</source>
        <translation>Tâches planifiées</translation>
    </message>
    <message>
        <source>Delete the scheduled task?

%1</source>
        <translation>Supprimer la tâche planifiée&#xa0;?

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
        <translation>Consultez, créez ou modifiez vos tâches planifiées ci-dessous…</translation>
    </message>
</context>
<context>
    <name>plovet::SongFileNamer</name>
    <message>
        <source>Unknown title</source>
        <translation>Titre inconnu</translation>
    </message>
</context>
<context>
    <name>plovet::SongTagsModule</name>
    <message>
        <source>Plovet&apos;s song tags (%1) are not installed</source>
        <translation>Les étiquettes de morceaux de Plovet (%1) ne sont pas installées</translation>
    </message>
    <message>
        <source>Plovet&apos;s song tags (%1) could not be loaded: %2</source>
        <translation>Les étiquettes de morceaux de Plovet (%1) n’ont pas pu être chargées&#xa0;: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s song tags (%1) belong to another version of Plovet</source>
        <translation>Les étiquettes de morceaux de Plovet (%1) appartiennent à une autre version de Plovet</translation>
    </message>
</context>
<context>
    <name>plovet::SoundModule</name>
    <message>
        <source>Plovet&apos;s sound output (%1) could not be loaded: %2</source>
        <translation>La sortie audio de Plovet (%1) n’a pas pu être chargée&#xa0;: %2</translation>
    </message>
    <message>
        <source>Plovet&apos;s sound output (%1) belongs to another version of Plovet</source>
        <translation>La sortie audio de Plovet (%1) appartient à une autre version de Plovet</translation>
    </message>
    <message>
        <source>Plovet&apos;s sound output (%1) is not installed</source>
        <translation>La sortie audio de Plovet (%1) n’est pas installée</translation>
    </message>
</context>
<context>
    <name>plovet::SoundOutput</name>
    <message>
        <source>No sound device was found</source>
        <translation>Aucun périphérique audio n’a été trouvé</translation>
    </message>
    <message>
        <source>The sound device stopped playing</source>
        <translation>Le périphérique audio a cessé de jouer</translation>
    </message>
    <message>
        <source>The sound device could not be opened</source>
        <translation>Le périphérique audio n’a pas pu être ouvert</translation>
    </message>
</context>
<context>
    <name>plovet::StationBrowser</name>
    <message>
        <source>&amp;Try again</source>
        <translation>Réessa&amp;yer</translation>
    </message>
    <message>
        <source>Open in &amp;browser</source>
        <translation>Ouvrir dans le &amp;navigateur</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: this copy of Plovet has no web view.</source>
        <translation>L’annuaire des stations en ligne ne peut pas être affiché&#xa0;: cette copie de Plovet n’a pas de vue web.</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view could not be loaded (%1).</source>
        <translation>L’annuaire des stations en ligne ne peut pas être affiché&#xa0;: la vue web n’a pas pu être chargée (%1).</translation>
    </message>
    <message>
        <source>Loading Shoutcast Directory...</source>
        <translation>Chargement de l’annuaire Shoutcast…</translation>
    </message>
</context>
<context>
    <name>plovet::StationDirectory</name>
    <message>
        <source>No connection to the station directory</source>
        <translation>Pas de connexion à l’annuaire des stations</translation>
    </message>
    <message>
        <source>The station directory sent an answer that cannot be read</source>
        <translation>L’annuaire des stations a envoyé une réponse illisible</translation>
    </message>
    <message>
        <source>The station directory sent an answer that is too large</source>
        <translation>L’annuaire des stations a envoyé une réponse trop volumineuse</translation>
    </message>
</context>
<context>
    <name>plovet::StationJob</name>
    <message>
        <source>could not connect: </source>
        <translation>connexion impossible&#xa0;: </translation>
    </message>
    <message>
        <source>%1 exists and is kept; recording into %2</source>
        <translation>%1 existe et est conservé&#xa0;; l’enregistrement va dans %2</translation>
    </message>
    <message>
        <source>the stream broke; reconnecting (attempt %1)</source>
        <translation>le flux a été interrompu&#xa0;; reconnexion (tentative %1)</translation>
    </message>
    <message>
        <source>the time window is over</source>
        <translation>la plage horaire est terminée</translation>
    </message>
    <message>
        <source>the minute limit is reached</source>
        <translation>la limite en minutes est atteinte</translation>
    </message>
    <message>
        <source>the megabyte limit is reached</source>
        <translation>la limite en mégaoctets est atteinte</translation>
    </message>
    <message>
        <source>waiting for %1 (%2 minutes)</source>
        <translation>en attente jusqu’à %1 (%2 minutes)</translation>
    </message>
    <message>
        <source>%1 is older than %2 day(s) and is deleted</source>
        <translation>%1 date de plus de %2 jour(s) et est supprimé</translation>
    </message>
    <message>
        <source>interrupted (%1) while waiting to connect again; the last attempt: %2</source>
        <translation>interrompu (%1) pendant l’attente d’une nouvelle connexion&#xa0;; la dernière tentative&#xa0;: %2</translation>
    </message>
    <message>
        <source>interrupted (%1)</source>
        <translation>interrompu (%1)</translation>
    </message>
    <message>
        <source>; ended early: %1 of the window left</source>
        <translation>&#xa0;; terminé plus tôt&#xa0;: il restait %1 de la plage horaire</translation>
    </message>
    <message>
        <source>; ended early: %1 of %2 min recorded</source>
        <translation>&#xa0;; terminé plus tôt&#xa0;: %1 enregistré sur %2 min</translation>
    </message>
    <message>
        <source>within the give-up time of %1 min</source>
        <translation>dans le délai d’abandon de %1 min</translation>
    </message>
    <message>
        <source>within the time window</source>
        <translation>dans la plage horaire</translation>
    </message>
    <message>
        <source>within the minute limit</source>
        <translation>dans la limite en minutes</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s (attempt %3)</source>
        <translation>%1&#xa0;; nouvel essai dans %2 s (tentative %3)</translation>
    </message>
    <message>
        <source>could not connect %1 (%2 attempt(s)), the last: %3</source>
        <translation>connexion impossible %1 (%2 tentative(s)), la dernière&#xa0;: %3</translation>
    </message>
    <message>
        <source>could not connect before %1 (%2 attempt(s)), the last: %3</source>
        <translation>connexion impossible avant %1 (%2 tentative(s)), la dernière&#xa0;: %3</translation>
    </message>
    <message>
        <source>the server ended the stream before the limit was reached</source>
        <translation>le serveur a mis fin au flux avant que la limite soit atteinte</translation>
    </message>
    <message>
        <source>the server ended the stream</source>
        <translation>le serveur a mis fin au flux</translation>
    </message>
    <message>
        <source>could not connect (%1 attempt(s)), the last: %2</source>
        <translation>connexion impossible (%1 tentative(s)), la dernière&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 of audio in total in %2</source>
        <translation>%1 de son au total dans %2</translation>
    </message>
    <message>
        <source>no audio recorded</source>
        <translation>aucun son enregistré</translation>
    </message>
    <message>
        <source>%1 of audio in %2</source>
        <translation>%1 de son dans %2</translation>
    </message>
    <message>
        <source>no file written</source>
        <translation>aucun fichier écrit</translation>
    </message>
</context>
<context>
    <name>plovet::StationPlayer</name>
    <message>
        <source>A recording is running: stop it to play another station</source>
        <translation>Un enregistrement est en cours&#xa0;: arrêtez-le pour écouter une autre station</translation>
    </message>
    <message>
        <source>The stream address is not valid</source>
        <translation>L’adresse du flux n’est pas valide</translation>
    </message>
    <message>
        <source>Reconnecting to %1…</source>
        <translation>Reconnexion à %1…</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Connexion à %1…</translation>
    </message>
    <message>
        <source>Playing %1</source>
        <translation>Écoute de %1</translation>
    </message>
    <message>
        <source>Playing %1: %2</source>
        <translation>Écoute de %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>There is no stream available on this address</source>
        <translation>Aucun flux n’est disponible à cette adresse</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <translation>Le serveur a fermé la connexion</translation>
    </message>
    <message>
        <source>%1 stopped playing: %2</source>
        <translation>L’écoute de %1 s’est arrêtée&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>plovet::StationResultsModel</name>
    <message>
        <source>HTTP Live Streaming: the station sends a playlist of short pieces</source>
        <translation>HTTP Live Streaming&#xa0;: la station envoie une liste de lecture de courts morceaux</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Pays</translation>
    </message>
    <message>
        <source>Tags</source>
        <translation>Étiquettes</translation>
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
        <translation>Votes</translation>
    </message>
    <message>
        <source>Clicks</source>
        <translation>Clics</translation>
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
        <translation>Nom de la station</translation>
    </message>
    <message>
        <source>Genre or tag</source>
        <translation>Genre ou étiquette</translation>
    </message>
    <message>
        <source>Any codec</source>
        <translation>Tous les codecs</translation>
    </message>
    <message>
        <source>Any bit rate</source>
        <translation>Tous les débits</translation>
    </message>
    <message>
        <source>%1+ kbit/s</source>
        <translation>%1 kbit/s et plus</translation>
    </message>
    <message>
        <source>Sort by votes</source>
        <translation>Trier par votes</translation>
    </message>
    <message>
        <source>Sort by popularity (clicks)</source>
        <translation>Trier par popularité (clics)</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <translation>En&amp;registrer</translation>
    </message>
    <message>
        <source>Add to Fa&amp;vorites</source>
        <translation>Ajouter aux fa&amp;voris</translation>
    </message>
    <message>
        <source>Add to &amp;Scheduler</source>
        <translation>Ajouter au &amp;planificateur</translation>
    </message>
    <message>
        <source>&amp;Open Homepage</source>
        <translation>&amp;Ouvrir le site web</translation>
    </message>
    <message>
        <source>&amp;More results</source>
        <translation>Plus de résul&amp;tats</translation>
    </message>
    <message>
        <source>&amp;Try again</source>
        <translation>Réessa&amp;yer</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Recherche…</translation>
    </message>
    <message>
        <source>No stations found.</source>
        <translation>Aucune station trouvée.</translation>
    </message>
    <message>
        <source>1 station</source>
        <translation>1 station</translation>
    </message>
    <message>
        <source>%1 stations</source>
        <translation>%1 stations</translation>
    </message>
    <message>
        <source>Stations found</source>
        <translation>Stations trouvées</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>É&amp;couter</translation>
    </message>
    <message>
        <source>Listen to the station without recording it</source>
        <translation>Écouter la station sans l’enregistrer</translation>
    </message>
    <message>
        <source>Sto&amp;p</source>
        <translation>Arrêter l’é&amp;coute</translation>
    </message>
</context>
<context>
    <name>plovet::StationSpec</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Record into FILE (an existing file is kept; the recording then goes to a dated name beside it).</source>
        <translation>Enregistrer dans FICHIER (un fichier existant est conservé&#xa0;; l’enregistrement va alors sous un nom daté à côté).</translation>
    </message>
    <message>
        <source>Record a new file for each song into DIR.</source>
        <translation>Enregistrer un nouveau fichier pour chaque chanson dans DOSSIER.</translation>
    </message>
    <message>
        <source>Stop after N minutes.</source>
        <translation>Arrêter après N minutes.</translation>
    </message>
    <message>
        <source>Stop after N megabytes of audio.</source>
        <translation>Arrêter après N mégaoctets de son.</translation>
    </message>
    <message>
        <source>Write no tags into the files.</source>
        <translation>Ne pas écrire d’étiquettes dans les fichiers.</translation>
    </message>
    <message>
        <source>Do not reconnect when the stream breaks.</source>
        <translation>Ne pas se reconnecter quand le flux est interrompu.</translation>
    </message>
    <message>
        <source>Give up reconnecting after N minutes without audio (default 10).</source>
        <translation>Abandonner la reconnexion après N minutes sans son (10 par défaut).</translation>
    </message>
    <message>
        <source>Of an HLS stream&apos;s variants, record the one with the highest bandwidth up to N kbit/s (default: the highest).</source>
        <translation>Parmi les variantes d’un flux HLS, enregistrer celle qui a le plus haut débit jusqu’à N kbit/s (par défaut&#xa0;: le plus haut).</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>N’afficher que les erreurs.</translation>
    </message>
    <message>
        <source>Print one JSON object per event.</source>
        <translation>Afficher un objet JSON par événement.</translation>
    </message>
    <message>
        <source>Record every station listed in FILE (see the manual).</source>
        <translation>Enregistrer toutes les stations listées dans FICHIER (voir le manuel).</translation>
    </message>
    <message>
        <source>Only check the stations file FILE: exit 0 when it is good, 2 with one line per mistake.</source>
        <translation>Vérifier seulement le fichier des stations FICHIER&#xa0;: code 0 s’il est correct, 2 avec une ligne par erreur.</translation>
    </message>
    <message>
        <source>The stream&apos;s address.</source>
        <translation>L’adresse du flux.</translation>
    </message>
    <message>
        <source>Record only the stations of FILE&apos;s share K of N (0 &lt;= K &lt; N), for N processes over one stations file.</source>
        <translation>N’enregistrer que les stations de la part K sur N de FICHIER (0 &lt;= K &lt; N), pour N processus sur un même fichier des stations.</translation>
    </message>
    <message>
        <source>As --shard K/N, K being the number that ends the host name (plovet-record-2: 2).</source>
        <translation>Comme --shard K/N, K étant le nombre qui termine le nom d’hôte (plovet-record-2&#xa0;: 2).</translation>
    </message>
    <message>
        <source>Serve /healthz and /metrics (Prometheus) over HTTP on [ADDRESS:]PORT (127.0.0.1 when only a port is given).</source>
        <translation>Servir /healthz et /metrics (Prometheus) en HTTP sur [ADRESSE:]PORT (127.0.0.1 si seul un port est donné).</translation>
    </message>
    <message>
        <source>--%1 is given more than once.</source>
        <translation>--%1 est donné plus d’une fois.</translation>
    </message>
    <message>
        <source>--quiet and --json exclude each other.</source>
        <translation>--quiet et --json s’excluent mutuellement.</translation>
    </message>
    <message>
        <source>--listen wants [ADDRESS:]PORT, such as 9100 or 0.0.0.0:9100, not &quot;%1&quot;.</source>
        <translation>--listen attend [ADRESSE:]PORT, comme 9100 ou 0.0.0.0:9100, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--%1 shares out the stations of a stations file; give --config FILE.</source>
        <translation>--%1 répartit les stations d’un fichier des stations&#xa0;; indiquez --config FICHIER.</translation>
    </message>
    <message>
        <source>--shard and --shard-from-hostname exclude each other.</source>
        <translation>--shard et --shard-from-hostname s’excluent mutuellement.</translation>
    </message>
    <message>
        <source>--shard wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3, not &quot;%2&quot;.</source>
        <translation>--shard attend K/N avec 0 &lt;= K &lt; N &lt;= %1, comme 0/3, et non «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--shard-from-hostname wants the number of shards, 1 to %1, not &quot;%2&quot;.</source>
        <translation>--shard-from-hostname attend le nombre de parts, de 1 à %1, et non «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>--shard-from-hostname %1: the host name &quot;%2&quot; does not end in a number below %1.</source>
        <translation>--shard-from-hostname %1&#xa0;: le nom d’hôte «&#xa0;%2&#xa0;» ne se termine pas par un nombre inférieur à %1.</translation>
    </message>
    <message>
        <source>--check only checks a stations file; --listen, --shard and --shard-from-hostname cannot be given with it.</source>
        <translation>--check ne fait que vérifier un fichier des stations&#xa0;; --listen, --shard et --shard-from-hostname ne peuvent pas l’accompagner.</translation>
    </message>
    <message>
        <source>--check only checks a stations file; --%1 cannot be given with it.</source>
        <translation>--check ne fait que vérifier un fichier des stations&#xa0;; --%1 ne peut pas l’accompagner.</translation>
    </message>
    <message>
        <source>--check takes no URL.</source>
        <translation>--check ne prend pas d’URL.</translation>
    </message>
    <message>
        <source>%1: %2 station(s), no mistakes found.
</source>
        <translation>%1&#xa0;: %2 station(s), aucune erreur trouvée.
</translation>
    </message>
    <message>
        <source>--config takes the stations&apos; settings from its file; --%1 cannot be given with it.</source>
        <translation>--config prend les réglages des stations dans son fichier&#xa0;; --%1 ne peut pas l’accompagner.</translation>
    </message>
    <message>
        <source>--config takes no URL.</source>
        <translation>--config ne prend pas d’URL.</translation>
    </message>
    <message>
        <source>No stream address given (plovet-record --help shows the usage).</source>
        <translation>Aucune adresse de flux donnée (plovet-record --help montre l’utilisation).</translation>
    </message>
    <message>
        <source>One stream address only; &quot;%1&quot; is one too many.</source>
        <translation>Une seule adresse de flux&#xa0;; «&#xa0;%1&#xa0;» est en trop.</translation>
    </message>
    <message>
        <source>The stream address is empty.</source>
        <translation>L’adresse du flux est vide.</translation>
    </message>
    <message>
        <source>Give one output: -o FILE or --per-song DIR.</source>
        <translation>Indiquez une seule sortie&#xa0;: -o FICHIER ou --per-song DOSSIER.</translation>
    </message>
    <message>
        <source>The output file name is empty.</source>
        <translation>Le nom du fichier de sortie est vide.</translation>
    </message>
    <message>
        <source>The per-song folder name is empty.</source>
        <translation>Le nom du dossier des chansons est vide.</translation>
    </message>
    <message>
        <source>--minutes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--minutes attend un nombre supérieur à 0, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--megabytes wants a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--megabytes attend un nombre supérieur à 0, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--hls-bandwidth wants kbit/s, a number greater than 0, not &quot;%1&quot;.</source>
        <translation>--hls-bandwidth attend des kbit/s, un nombre supérieur à 0, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--give-up wants a number of minutes, 0 or more, not &quot;%1&quot;.</source>
        <translation>--give-up attend un nombre de minutes, 0 ou plus, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>--give-up and --no-reconnect exclude each other.</source>
        <translation>--give-up et --no-reconnect s’excluent mutuellement.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder.</source>
        <translation>le dossier %1 ne peut pas être créé&#xa0;: %2 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not writable.</source>
        <translation>le dossier %1 ne peut pas être créé&#xa0;: %2 n’est pas accessible en écriture.</translation>
    </message>
    <message>
        <source>file=: %1</source>
        <translation>file=&#xa0;: %1</translation>
    </message>
    <message>
        <source>utc= wants yes or no.</source>
        <translation>utc= attend yes ou no.</translation>
    </message>
    <message>
        <source>split-every= wants whole minutes, 1 to 1440.</source>
        <translation>split-every= attend des minutes entières, de 1 à 1440.</translation>
    </message>
    <message>
        <source>split-every= cuts one file= into parts; per-song= makes a file per song already.</source>
        <translation>split-every= découpe un file= en parties&#xa0;; per-song= crée déjà un fichier par chanson.</translation>
    </message>
    <message>
        <source>keep-days= wants whole days, 1 or more.</source>
        <translation>keep-days= attend des jours entiers, 1 ou plus.</translation>
    </message>
    <message>
        <source>keep-days= deletes the files of a file= name; per-song= files have no such name.</source>
        <translation>keep-days= supprime les fichiers d’un nom file=&#xa0;; les fichiers per-song= n’ont pas de tel nom.</translation>
    </message>
    <message>
        <source>the stations file %1 is larger than %2 KiB.</source>
        <translation>le fichier des stations %1 dépasse %2 Kio.</translation>
    </message>
    <message>
        <source>cannot read the stations file %1.</source>
        <translation>impossible de lire le fichier des stations %1.</translation>
    </message>
    <message>
        <source>a station cannot be named [General]: that name holds the file&apos;s top-level keys; rename the section.</source>
        <translation>une station ne peut pas s’appeler [General]&#xa0;: ce nom contient les clés générales du fichier&#xa0;; renommez la section.</translation>
    </message>
    <message>
        <source>the section is written more than once (lines %1); each station needs a name of its own.</source>
        <translation>la section apparaît plus d’une fois (lignes %1)&#xa0;; chaque station a besoin de son propre nom.</translation>
    </message>
    <message>
        <source>the file is not in the INI format.</source>
        <translation>le fichier n’est pas au format INI.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands outside a [station] section.</source>
        <translation>«&#xa0;%1&#xa0;» se trouve hors d’une section [station].</translation>
    </message>
    <message>
        <source>shard= wants K/N with 0 &lt;= K &lt; N &lt;= %1, such as 0/3.</source>
        <translation>shard= attend K/N avec 0 &lt;= K &lt; N &lt;= %1, comme 0/3.</translation>
    </message>
    <message>
        <source>no station is listed.</source>
        <translation>aucune station n’est listée.</translation>
    </message>
    <message>
        <source>a station name must not contain &quot;/&quot;.</source>
        <translation>un nom de station ne doit pas contenir «&#xa0;/&#xa0;».</translation>
    </message>
    <message>
        <source>unknown key &quot;%1&quot;.</source>
        <translation>clé inconnue «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>url= is missing.</source>
        <translation>url= manque.</translation>
    </message>
    <message>
        <source>url= wants an http:// or https:// address, not &quot;%1&quot;.</source>
        <translation>url= attend une adresse http:// ou https://, et non «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>give one of file= and per-song=.</source>
        <translation>indiquez soit file=, soit per-song=.</translation>
    </message>
    <message>
        <source>%1 is already the output of another station.</source>
        <translation>%1 est déjà la sortie d’une autre station.</translation>
    </message>
    <message>
        <source>minutes= wants a number greater than 0.</source>
        <translation>minutes= attend un nombre supérieur à 0.</translation>
    </message>
    <message>
        <source>megabytes= wants a number greater than 0.</source>
        <translation>megabytes= attend un nombre supérieur à 0.</translation>
    </message>
    <message>
        <source>a time window needs both at= and for=.</source>
        <translation>une plage horaire a besoin de at= et de for=.</translation>
    </message>
    <message>
        <source>at= wants a time of day such as 23:00.</source>
        <translation>at= attend une heure comme 23:00.</translation>
    </message>
    <message>
        <source>for= wants minutes, more than 0 and at most 1440.</source>
        <translation>for= attend des minutes, plus de 0 et au plus 1440.</translation>
    </message>
    <message>
        <source>tags= wants yes or no.</source>
        <translation>tags= attend yes ou no.</translation>
    </message>
    <message>
        <source>reconnect= wants yes or no.</source>
        <translation>reconnect= attend yes ou no.</translation>
    </message>
    <message>
        <source>give-up= wants a number of minutes, 0 or more.</source>
        <translation>give-up= attend un nombre de minutes, 0 ou plus.</translation>
    </message>
    <message>
        <source>stall= wants seconds, more than 0 and at most 3600.</source>
        <translation>stall= attend des secondes, plus de 0 et au plus 3600.</translation>
    </message>
    <message>
        <source>min-song= wants seconds, 0 or more and at most 3600.</source>
        <translation>min-song= attend des secondes, 0 ou plus et au plus 3600.</translation>
    </message>
    <message>
        <source>cut-adjust= wants seconds, from -30 to 30.</source>
        <translation>cut-adjust= attend des secondes, de -30 à 30.</translation>
    </message>
</context>
<context>
    <name>plovet::StationsPage</name>
    <message>
        <source>Find Stations</source>
        <translation>Trouver des stations</translation>
    </message>
    <message>
        <source>View or modify your favorites in the list below...</source>
        <translation>Consultez ou modifiez vos favoris dans la liste ci-dessous…</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Online Stations</source>
        <translation>Stations en ligne</translation>
    </message>
</context>
<context>
    <name>plovet::Statistics</name>
    <message>
        <source>%1 MB</source>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 Ko</translation>
    </message>
    <message>
        <source>Quality Indicator: Low</source>
        <translation>Indicateur de qualité&#xa0;: faible</translation>
    </message>
    <message>
        <source>Quality Indicator: Average</source>
        <translation>Indicateur de qualité&#xa0;: moyenne</translation>
    </message>
    <message>
        <source>Quality Indicator: High</source>
        <translation>Indicateur de qualité&#xa0;: élevée</translation>
    </message>
    <message>
        <source>Quality Indicator: Unknown</source>
        <translation>Indicateur de qualité&#xa0;: inconnue</translation>
    </message>
</context>
<context>
    <name>plovet::StatusClock</name>
    <message>
        <source>Status: Idle</source>
        <translation>État&#xa0;: inactif</translation>
    </message>
    <message>
        <source>Status: Idle - %1</source>
        <translation>État&#xa0;: inactif – %1</translation>
    </message>
    <message>
        <source>Status: Connecting...</source>
        <translation>État&#xa0;: connexion…</translation>
    </message>
    <message>
        <source>Status: Connected</source>
        <translation>État&#xa0;: connecté</translation>
    </message>
</context>
<context>
    <name>plovet::StreamCapture</name>
    <message>
        <source>The server redirected more than %1 times</source>
        <translation>Le serveur a redirigé plus de %1 fois</translation>
    </message>
    <message>
        <source>The server redirected to an address that cannot be used (%1)</source>
        <translation>Le serveur a redirigé vers une adresse inutilisable (%1)</translation>
    </message>
    <message>
        <source>the station announces metadata but sends none</source>
        <translation>la station annonce des métadonnées mais n’en envoie pas</translation>
    </message>
    <message>
        <source>the station&apos;s metadata is out of step; the bytes are recorded as audio</source>
        <translation>les métadonnées de la station sont décalées&#xa0;; les octets sont enregistrés comme du son</translation>
    </message>
    <message>
        <source>The server answered %1 %2</source>
        <translation>Le serveur a répondu %1 %2</translation>
    </message>
    <message>
        <source>The address is a web page, not a stream</source>
        <translation>L’adresse est une page web, pas un flux</translation>
    </message>
    <message>
        <source>The address is not an audio stream</source>
        <translation>L’adresse n’est pas un flux audio</translation>
    </message>
    <message>
        <source>The address is not an audio stream (Content-Type %1)</source>
        <translation>L’adresse n’est pas un flux audio (Content-Type %1)</translation>
    </message>
    <message>
        <source>The playlist is larger than %1 bytes</source>
        <translation>La liste de lecture dépasse %1 octets</translation>
    </message>
    <message>
        <source>The playlist names no stream</source>
        <translation>La liste de lecture ne contient aucun flux</translation>
    </message>
    <message>
        <source>The playlist names playlists more than %1 deep</source>
        <translation>La liste de lecture renvoie à d’autres listes sur plus de %1 niveaux</translation>
    </message>
</context>
<context>
    <name>plovet::StreamDecoder</name>
    <message>
        <source>This FFmpeg has no decoder for the stream</source>
        <translation>Ce FFmpeg n’a pas de décodeur pour ce flux</translation>
    </message>
    <message>
        <source>The stream&apos;s decoder could not be started</source>
        <translation>Le décodeur du flux n’a pas pu démarrer</translation>
    </message>
    <message>
        <source>This stream&apos;s codec cannot be decoded</source>
        <translation>Le codec de ce flux ne peut pas être décodé</translation>
    </message>
    <message>
        <source>FFmpeg&apos;s decoders could not be loaded: %1</source>
        <translation>Les décodeurs de FFmpeg n’ont pas pu être chargés&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>plovet::StreamSocket</name>
    <message>
        <source>Connection timed out</source>
        <translation>Délai de connexion dépassé</translation>
    </message>
    <message>
        <source>the server sent nothing for %1 s</source>
        <translation>le serveur n’a rien envoyé pendant %1 s</translation>
    </message>
    <message>
        <source>the server sent less than %1 bytes in %2 s</source>
        <translation>le serveur a envoyé moins de %1 octets en %2 s</translation>
    </message>
</context>
<context>
    <name>plovet::TaskRunner</name>
    <message>
        <source>its repetition &quot;%1&quot; cannot be read</source>
        <translation>sa répétition «&#xa0;%1&#xa0;» est illisible</translation>
    </message>
    <message>
        <source>its date and time &quot;%1&quot; cannot be read</source>
        <translation>sa date et son heure «&#xa0;%1&#xa0;» sont illisibles</translation>
    </message>
    <message>
        <source>Scheduled recording failed</source>
        <translation>Échec de l’enregistrement planifié</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Scheduled recording started late</source>
        <translation>Enregistrement planifié démarré en retard</translation>
    </message>
    <message numerus="yes">
        <source>%1 was due at %2; it records the remaining %n min.</source>
        <translation>
            <numerusform>%1 était prévu à %2&#xa0;; il enregistre la %n minute restante.</numerusform>
            <numerusform>%1 était prévu à %2&#xa0;; il enregistre les %n minutes restantes.</numerusform>
        </translation>
    </message>
    <message>
        <source>it was due at %1, %2</source>
        <translation>il était prévu à %1, %2</translation>
    </message>
    <message>
        <source>Scheduled recording missed</source>
        <translation>Enregistrement planifié manqué</translation>
    </message>
    <message>
        <source>%1 was due at %2, %3.</source>
        <translation>%1 était prévu à %2, %3.</translation>
    </message>
    <message>
        <source>the recorder &quot;%1&quot; could not be started</source>
        <translation>l’enregistreur «&#xa0;%1&#xa0;» n’a pas pu être démarré</translation>
    </message>
    <message>
        <source>%1: the recorder could not be started.</source>
        <translation>%1&#xa0;: l’enregistreur n’a pas pu être démarré.</translation>
    </message>
    <message>
        <source>when the scheduler was not running</source>
        <translation>alors que le planificateur ne fonctionnait pas</translation>
    </message>
    <message>
        <source>which the clock passed over when the time zone changed from %1 to %2</source>
        <translation>que l’horloge a sauté lors du changement de fuseau horaire de %1 à %2</translation>
    </message>
    <message>
        <source>Unexpected Error Occured!

Your scheduled tasks cannot be executed.</source>
        <translation>Erreur inattendue&#xa0;!

Vos tâches planifiées ne peuvent pas être exécutées.</translation>
    </message>
</context>
<context>
    <name>plovet::TimedFileName</name>
    <message>
        <source>a &quot;%&quot; ends the name; write %% for a &quot;%&quot; itself.</source>
        <translation>un «&#xa0;%&#xa0;» termine le nom&#xa0;; écrivez %% pour un «&#xa0;%&#xa0;» lui-même.</translation>
    </message>
    <message>
        <source>&quot;%%1&quot; is no date or time field; the fields are %Y %y %m %d %j %H %M %S %F and %% for a &quot;%&quot; itself.</source>
        <translation>«&#xa0;%%1&#xa0;» n’est pas un champ de date ou d’heure&#xa0;; les champs sont %Y %y %m %d %j %H %M %S %F et %% pour un «&#xa0;%&#xa0;» lui-même.</translation>
    </message>
</context>
<context>
    <name>plovet::TipsDialog</name>
    <message>
        <source>Unable to load Tips File!
Please, re-install Plovet.</source>
        <translation>Impossible de charger le fichier des astuces&#xa0;!
Veuillez réinstaller Plovet.</translation>
    </message>
    <message>
        <source>Plovet - Tips and Tricks</source>
        <translation>Plovet – Astuces</translation>
    </message>
    <message>
        <source>Tips and Tricks</source>
        <translation>Astuces</translation>
    </message>
    <message>
        <source>Did you know that...</source>
        <translation>Le saviez-vous…</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>Astuce</translation>
    </message>
    <message>
        <source>&amp;Show at startup</source>
        <translation>&amp;Afficher au démarrage</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivante</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
</context>
<context>
    <name>plovet::TrayPresence</name>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Restaurer</translation>
    </message>
    <message>
        <source>&amp;Stop recording</source>
        <translation>&amp;Arrêter l’enregistrement</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>&lt;Click to Restore&gt;</source>
        <translation>&lt;Cliquer pour restaurer&gt;</translation>
    </message>
    <message>
        <source>&amp;Stop all recordings</source>
        <translation>&amp;Arrêter tous les enregistrements</translation>
    </message>
</context>
<context>
    <name>plovet::WebViewPlugin</name>
    <message>
        <source>The online station directory cannot be shown: the web view does not run for the root user.</source>
        <translation>L’annuaire des stations en ligne ne peut pas être affiché&#xa0;: la vue web ne fonctionne pas pour l’utilisateur root.</translation>
    </message>
    <message>
        <source>The online station directory cannot be shown: the web view&apos;s helper program is not installed.</source>
        <translation>L’annuaire des stations en ligne ne peut pas être affiché&#xa0;: le programme auxiliaire de la vue web n’est pas installé.</translation>
    </message>
    <message>
        <source>The online station directory cannot be reached. Check the connection to the internet.</source>
        <translation>L’annuaire des stations en ligne est injoignable. Vérifiez la connexion à internet.</translation>
    </message>
    <message>
        <source>The online station directory stopped working.</source>
        <translation>L’annuaire des stations en ligne a cessé de fonctionner.</translation>
    </message>
</context>
<context>
    <name>plovet::WindowCommands</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Get Stream</source>
        <translation>En&amp;registrer le flux</translation>
    </message>
    <message>
        <source>&amp;Import PlayList</source>
        <translation>&amp;Importer une liste de lecture</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation>&amp;Ajouter aux favoris</translation>
    </message>
    <message>
        <source>&amp;Stations</source>
        <translation>&amp;Stations</translation>
    </message>
    <message>
        <source>Scheduled &amp;Tasks</source>
        <translation>Tâches pla&amp;nifiées</translation>
    </message>
    <message>
        <source>&amp;Recordings</source>
        <translation>En&amp;registrements</translation>
    </message>
    <message>
        <source>&amp;Preferences</source>
        <translation>&amp;Préférences</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Index</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Tips and Tricks</source>
        <translation>&amp;Astuces</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>Show &amp;Log</source>
        <translation>Afficher le &amp;journal</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Get Stream</source>
        <translation>Enregistrer le flux</translation>
    </message>
    <message>
        <source>Stations</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <translation>Planificateur</translation>
    </message>
    <message>
        <source>Recordings</source>
        <translation>Enregistrements</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Version: 2.0</source>
        <translation>Version&#xa0;: 2.0</translation>
    </message>
    <message>
        <source>Status: Idle</source>
        <translation>État&#xa0;: inactif</translation>
    </message>
</context>
<context>
    <name>plovet::WindowRecording</name>
    <message>
        <source>Status: %1</source>
        <translation>État&#xa0;: %1</translation>
    </message>
    <message>
        <source>Status: Waiting to connect again (attempt %1)…</source>
        <translation>État&#xa0;: en attente d’une nouvelle connexion (tentative %1)…</translation>
    </message>
    <message>
        <source>Reconnecting (attempt %1)…</source>
        <translation>Reconnexion (tentative %1)…</translation>
    </message>
    <message>
        <source>Plovet did not start the recording.</source>
        <translation>Plovet n’a pas démarré l’enregistrement.</translation>
    </message>
    <message>
        <source>ended early after %1: %2</source>
        <translation>terminé plus tôt que prévu après %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>; it resumes for the %1 min left when the scheduler next starts</source>
        <translation>&#xa0;; il reprendra pour les %1 min restantes au prochain démarrage du planificateur</translation>
    </message>
    <message>
        <source>Scheduled recording %1</source>
        <translation>Enregistrement planifié %1</translation>
    </message>
    <message>
        <source>waiting to connect (attempt %1)</source>
        <translation>en attente de connexion (essai %1)</translation>
    </message>
    <message>
        <source>reconnecting %1</source>
        <translation>reconnexion %1</translation>
    </message>
    <message>
        <source>recording</source>
        <translation>enregistre</translation>
    </message>
    <message>
        <source>connecting</source>
        <translation>connexion</translation>
    </message>
</context>
</TS>
