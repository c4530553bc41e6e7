<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Widget</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>No connection to the host device to refresh!Please connect host devices.</source>
        <translation>No connection to the host device to refresh!Please connect host devices.</translation>
    </message>
    <message>
        <source>No connection to the host devices, impossible to export equipment information!Please connect host devices.</source>
        <translation>No connection to the host devices, impossible to export equipment information!Please connect host devices.</translation>
    </message>
    <message>
        <source>Export hardware device status</source>
        <translation>Export hardware device status</translation>
    </message>
    <message>
        <source>TXT(*.txt)</source>
        <translation>TXT(*.txt)</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetMatrixPlanDev</name>
    <message>
        <source>Matrix plan</source>
        <translation>Matrix plan</translation>
    </message>
</context>
</TS>
