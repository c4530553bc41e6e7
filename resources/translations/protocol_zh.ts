<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QObject</name>
    <message>
        <source>noinput</source>
        <translation>无输入</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>未知</translation>
    </message>
</context>
</TS>
