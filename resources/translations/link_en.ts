<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CDlgCommandMonitor</name>
    <message>
        <source>Command monitor</source>
        <translation>Instruction Monitoring</translation>
    </message>
    <message>
        <source>Receive</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>Middle Control Command</translation>
    </message>
    <message>
        <source>sendCommand</source>
        <translation>Transmit Command</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Transmit</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
