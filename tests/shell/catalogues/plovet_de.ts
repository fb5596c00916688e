<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>plovet::MainWindow</name>
    <message>
        <source>Plovet was unable to connect to this stream!</source>
        <translation>Plovet konnte keine Verbindung zu diesem Stream herstellen!</translation>
    </message>
</context>
</TS>
