<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>plovet::MainWindow</name>
    <message>
        <source>Plovet was unable to connect to this stream!</source>
        <translation>Plovet n’a pas pu se connecter à ce flux !</translation>
    </message>
</context>
</TS>
