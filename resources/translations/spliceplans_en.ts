<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetJointPlan</name>
    <message>
        <source>Wall%1</source>
        <translation>Wall%1</translation>
    </message>
    <message>
        <source>Rename(F2)</source>
        <translation>Rename(F2)</translation>
    </message>
    <message>
        <source>Save Plan</source>
        <translation>Save Plan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Export Plan Command</source>
        <translation>Export Plan Command</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Saving splice plans needs an advanced user or an administrator with the splice plan right.</source>
        <translation>Saving splice plans needs an advanced user or an administrator with the splice plan right.</translation>
    </message>
    <message>
        <source>Profile Name: %1 Save failed!0x%2%3</source>
        <translation>Profile Name: %1 Save failed!0x%2%3</translation>
    </message>
    <message>
        <source>Profile Name: %1 Rename failed!</source>
        <translation>Profile Name: %1 Rename failed!</translation>
    </message>
    <message>
        <source>/JointPlanOrder</source>
        <translation>/JointPlanOrder</translation>
    </message>
    <message>
        <source>Export splice plan instruction</source>
        <translation>Export splice plan instruction</translation>
    </message>
    <message>
        <source>TXT(*.txt)</source>
        <translation>TXT(*.txt)</translation>
    </message>
    <message>
        <source>Splice plan instruction export succeed!</source>
        <translation>Splice plan instruction export succeed!</translation>
    </message>
    <message>
        <source>Splice plan instruction export failure!</source>
        <translation>Splice plan instruction export failure!</translation>
    </message>
</context>
</TS>
