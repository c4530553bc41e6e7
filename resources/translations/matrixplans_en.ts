<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetPlan</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Matrix plan is under a state of round tour, can't do this!</source>
        <translation>Matrix plan is under a state of round tour, can't do this!</translation>
    </message>
    <message>
        <source>The current user has no right to save matrix plans!</source>
        <translation>The current user has no right to save matrix plans!</translation>
    </message>
    <message>
        <source>Matrix plan name: %1 save failed!0x%2%3</source>
        <translation>Matrix plan name: %1 save failed!0x%2%3</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not saved: the project file keeps the plan as it was.</source>
        <translation>Matrix plan %1 was not saved: the project file keeps the plan as it was.</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not deleted: the project file keeps it.</source>
        <translation>Matrix plan %1 was not deleted: the project file keeps it.</translation>
    </message>
    <message>
        <source>Matrix plan %1 was not renamed: the project file keeps its name.</source>
        <translation>Matrix plan %1 was not renamed: the project file keeps its name.</translation>
    </message>
    <message>
        <source>Copy by %1</source>
        <translation>Copy by %1</translation>
    </message>
    <message>
        <source>Copy(%1) to %2</source>
        <translation>Copy(%1) to %2</translation>
    </message>
    <message>
        <source>Paste matrix plan name: %1 save fialed!0x%2%3</source>
        <translation>Paste matrix plan name: %1 save fialed!0x%2%3</translation>
    </message>
</context>
</TS>
