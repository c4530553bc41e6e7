<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDlgInputOrMessage</name>
    <message>
        <source>Yes</source>
        <translation>确定</translation>
    </message>
</context>
</TS>
