<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CBaseDlgReName</name>
    <message>
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>NewName</source>
        <translation>NewName</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgInputReName</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source> Input name cannot be empty!</source>
        <translation> Input name cannot be empty!</translation>
    </message>
</context>
<context>
    <name>CDlgMatrixPlanReName</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The name cannot be empty!</source>
        <translation>The name cannot be empty!</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename again!</source>
        <translation>The name is a duplication name, please rename again!</translation>
    </message>
</context>
<context>
    <name>CDlgJointPlanReName</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The name cannot be empty!</source>
        <translation>The name cannot be empty!</translation>
    </message>
    <message>
        <source>The name is a duplication name, please rename again!</source>
        <translation>The name is a duplication name, please rename again!</translation>
    </message>
</context>
</TS>
