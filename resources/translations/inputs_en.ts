<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CTreeWidgetSignal</name>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The inputs could not be saved; the project file keeps its previous inputs.</source>
        <translation>The inputs could not be saved; the project file keeps its previous inputs.</translation>
    </message>
</context>
</TS>
