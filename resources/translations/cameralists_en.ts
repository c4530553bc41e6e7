<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>The IP address must be 4 digits and split,for example:</source>
        <translation>The ip address  must be 4 digit,be separated with point,for example:</translation>
    </message>
</context>
<context>
    <name>CDlgAddCamera</name>
    <message>
        <source>IP address:</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>gateway:</source>
        <translation>Gateway:</translation>
    </message>
    <message>
        <source>mask:</source>
        <translation>Netmask:</translation>
    </message>
    <message>
        <source>multiIP:</source>
        <translation>Multicast:</translation>
    </message>
    <message>
        <source>multiPort:</source>
        <translation>Multicast Port:</translation>
    </message>
    <message>
        <source>name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>user name:</source>
        <translation>Username:</translation>
    </message>
</context>
</TS>
