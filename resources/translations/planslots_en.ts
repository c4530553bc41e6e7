<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetPlanDevBase</name>
    <message>
        <source>Save plan</source>
        <translation>Save plan</translation>
    </message>
    <message>
        <source>Call plan</source>
        <translation>Call plan</translation>
    </message>
    <message>
        <source>Clear plan</source>
        <translation>Clear plan</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetMatrixPlanDev</name>
    <message>
        <source>Profile Name %1</source>
        <translation>Profile Name %1</translation>
    </message>
    <message>
        <source>Matrix plan%1</source>
        <translation>Matrix plan%1</translation>
    </message>
    <message>
        <source>Matrix plan(device)%1</source>
        <translation>Matrix plan(device)%1</translation>
    </message>
</context>
<context>
    <name>CTreeWidgetJointPlanDev</name>
    <message>
        <source>Profile Name %1</source>
        <translation>Profile Name %1</translation>
    </message>
    <message>
        <source>Splice plan(device)%1</source>
        <translation>Splice plan(device)%1</translation>
    </message>
</context>
</TS>
