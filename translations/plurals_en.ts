<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The English plural forms only (lupdate -pluralonly); the other English
     texts are the sources themselves. -->
<TS version="2.1" language="en">
<context>
    <name>plovet::RecordingSession</name>
    <message numerus="yes">
        <source> Plovet tried %n times.</source>
        <translation>
            <numerusform> Plovet tried %n time.</numerusform>
            <numerusform> Plovet tried %n times.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.</source>
        <translation>
            <numerusform>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n time.</numerusform>
            <numerusform>Plovet was unable to connect to this stream! Reason: %1. Plovet tried %n times.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::HlsCapture</name>
    <message numerus="yes">
        <source>%n segment(s) of the stream were gone before they could be fetched</source>
        <translation>
            <numerusform>%n segment of the stream was gone before it could be fetched</numerusform>
            <numerusform>%n segments of the stream were gone before they could be fetched</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::NewTaskDialog</name>
    <message numerus="yes">
        <source>%n days</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plovet::TaskRunner</name>
    <message numerus="yes">
        <source>%1 was due at %2; it records the remaining %n min.</source>
        <translation>
            <numerusform>%1 was due at %2; it records the remaining %n min.</numerusform>
            <numerusform>%1 was due at %2; it records the remaining %n min.</numerusform>
        </translation>
    </message>
</context>
</TS>
