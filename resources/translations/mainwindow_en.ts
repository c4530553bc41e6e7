<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Widget</name>
    <message>
        <source>Corvexa</source>
        <translation>Corvexa</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>  current connected card type:</source>
        <translation>  current connected card type:</translation>
    </message>
    <message>
        <source>unknown   </source>
        <translation>unknown   </translation>
    </message>
    <message>
        <source>control card   </source>
        <translation>Control card   </translation>
    </message>
    <message>
        <source>preview card   </source>
        <translation>Preview card   </translation>
    </message>
</context>
</TS>
