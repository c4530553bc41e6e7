<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CSceneDirectConnect</name>
    <message>
        <source>PowerOn</source>
        <translation>Power On</translation>
    </message>
    <message>
        <source>PowerOff</source>
        <translation>Power Off</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>The screens' power states could not be written to the project. The screens keep their previous states.</source>
        <translation>The screens' power states could not be written to the project. The screens keep their previous states.</translation>
    </message>
</context>
<context>
    <name>CItemDirectConnect</name>
    <message>
        <source>宋体</source>
        <translation>SimSun</translation>
    </message>
    <message>
        <source>%1:[%2]</source>
        <translation>%1:[%2]</translation>
    </message>
</context>
</TS>
