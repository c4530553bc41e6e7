<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Drawer</name>
    <message>
        <source>New Widget Title</source>
        <translation>New Widget Title</translation>
    </message>
</context>
<context>
    <name>CBtnScreenWall</name>
    <message>
        <source>Rename(&amp;F2)</source>
        <translation>Rename(&amp;F2)</translation>
    </message>
</context>
</TS>
