<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>Active camera</source>
        <translation>Activate camera</translation>
    </message>
    <message>
        <source>Color setting</source>
        <translation>Colour Setting</translation>
    </message>
    <message>
        <source>Factory setting</source>
        <translation>Restore factory setting</translation>
    </message>
    <message>
        <source>HDMI setting</source>
        <translation>HDMI input</translation>
    </message>
    <message>
        <source>Hide all no-video input</source>
        <translation>Hide all no video input</translation>
    </message>
    <message>
        <source>IP card setting</source>
        <translation>IP Card Settings</translation>
    </message>
    <message>
        <source>Input signal charactor setting</source>
        <translation>Input Signal Character Setting</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Signal adjust</source>
        <translation>Signal Adjustment</translation>
    </message>
</context>
</TS>
