<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>noinput</source>
        <translation>noinput</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>unknow</translation>
    </message>
</context>
</TS>
