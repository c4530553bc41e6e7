<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgPreviewVideoPollSetting</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Video poll setting</source>
        <translation>Video poll setting</translation>
    </message>
    <message>
        <source>Poll time interval：</source>
        <translation>Poll time interval：</translation>
    </message>
    <message>
        <source>Minute:</source>
        <translation>Minute:</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Video page ID</source>
        <translation>Video page ID</translation>
    </message>
    <message>
        <source>Input port</source>
        <translation>Input port</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>No connection to the host device to refresh!Please connect host devices.</source>
        <translation>No connection to the host device to refresh!Please connect host devices.</translation>
    </message>
    <message>
        <source>The input card number must be greater than 1.</source>
        <translation>The input card number must be greater than 1.</translation>
    </message>
    <message>
        <source>Round tour for at least 2 seconds!</source>
        <translation>Round tour for at least 2 seconds!</translation>
    </message>
    <message>
        <source>Disconnected with the host device, please check whether already connected devices!</source>
        <translation>Disconnected with the host device, please check whether already connected devices!</translation>
    </message>
</context>
</TS>
